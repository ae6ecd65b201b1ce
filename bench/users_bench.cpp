// The lookup of a caller's token among 20,000 named users: a refusal for the first user's name, for
// a name that is no user's and for the last user's should take the same time, and so should the
// acceptance of the last user's token.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/Users.h"

namespace {

struct TwentyThousandUsers {
    std::string first, last;
    server::app::Users users;

    TwentyThousandUsers() {
        const auto folder = std::filesystem::temp_directory_path() / ("zta-users-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const auto file = (folder / "users").string();
        first = server::app::addUser(file, "ana");
        {
            std::ofstream out(file, std::ios::app);
            for (int i = 0; i < 20'000; ++i)
                out << "user" << i << ":sha256:" << std::string(32, 'a') << ":" << std::string(64, 'b') << "\n";
        }
        last = server::app::addUser(file, "zeca");
        users = server::app::Users::read(file);
        std::filesystem::remove_all(folder);
    }
    // The token with its secret swapped for another's, so that it is refused.
    std::string wrong(const std::string& name) const { return name + last.substr(last.find('.')) + "0"; }
};

const TwentyThousandUsers& fixture() {
    static const TwentyThousandUsers users;
    return users;
}

void lookUp(benchmark::State& state, const std::string& token) {
    const auto& users = fixture().users;
    for (auto _ : state) benchmark::DoNotOptimize(users.find(token));
}

void RefusedFirstUser(benchmark::State& state) { lookUp(state, fixture().wrong("ana")); }
void RefusedUnknownName(benchmark::State& state) { lookUp(state, fixture().wrong("nobody")); }
void RefusedLastUser(benchmark::State& state) { lookUp(state, fixture().wrong("zeca")); }
void AcceptedLastUser(benchmark::State& state) { lookUp(state, fixture().last); }

}  // namespace

BENCHMARK(RefusedFirstUser);
BENCHMARK(RefusedUnknownName);
BENCHMARK(RefusedLastUser);
BENCHMARK(AcceptedLastUser);
BENCHMARK_MAIN();
