// Named users: each user's changes are audited under the user's name, the log names the caller and
// never the token, a user taken out of the users file is refused once the file is read again, and a
// users file with a line that is no user is refused with the line's number.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <csignal>
#include <fstream>
#include <mutex>
#include <regex>
#include <thread>

#include "app/Users.h"
#include "support/Deltas.h"
#include "support/ServerProcess.h"
#include "support/ServerTest.h"

// Heap allocations of this thread, counted while a test looks: a refusal's work made visible
// without timing it.
namespace {
// Thread-local, so allocations made on other threads never reach the count; the flag limits it to
// the stretch a test switches on.
thread_local bool countingAllocations = false;
thread_local std::size_t allocations = 0;
}  // namespace

// Every plain form of new and delete is replaced, so that whatever any library of the program
// allocates (a nothrow new in a shared library, say) is freed by its pair.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countingAllocations) ++allocations;
    // malloc(0) may return null, which the throwing form would take for exhausted memory, so an
    // empty request asks for one byte.
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size) {
    // Going through the nothrow form counts each request once, in one place; null from there
    // becomes the exception callers of plain new expect.
    if (void* p = operator new(size, std::nothrow)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
// GCC takes the library's delete expressions for the default operator's and warns of a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace server {
namespace {

using Table = std::vector<std::vector<std::string>>;

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// written out before a caller has the file read.
void writeText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The users file without the line of `name`.
void removeUser(const std::filesystem::path& file, const std::string& name) {
    std::istringstream lines(readText(file));
    std::string kept;
    // rfind from position 0 tests only the start of the line, and the colon ends the name:
    // removing ana drops "ana:..." but keeps "anabela:...".
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ":", 0) != 0) kept += line + "\n";
    writeText(file, kept);
}

// Fixture whose server is given two named users and the shared token together, and whose log lines
// are kept in memory for the tests to search.
class NamedUsers : public testing::ServerTest {
protected:
    // Both users are written to the file before its path goes into the configuration; addUser
    // gives back the token that the tests then present for each.
    void configure(app::Config& config) override {
        usersFile = database().folder() / "users";
        maria = app::addUser(usersFile, "maria");
        joao = app::addUser(usersFile, "joao.silva");
        config.usersFile = usersFile;
        config.token = "the-shared-token";
        config.log = [this](const app::LogRecord& record) {
            std::lock_guard lock(logMutex);
            log.push_back(app::logText(record));
        };
    }

    // Changes IDAUDITANA of the branch's control record as `user` sees it.
    int saveAs(const std::string& token, const std::string& branch, const std::string& value) {
        testing::Client as(server->port(), token);
        // packet is not given `token`, so the returned status is that of the save alone.
        const auto loaded = packet("GetControle", {branch});
        const wire::Delta change{loaded.fields,
                                 {testing::modified(loaded.fields, loaded.rows[0], {{"IDAUDITANA", value}})}};
        return as.call(testing::paramCQ, "SetControle", {change, ""}).status;
    }
    int readAs(const std::string& token) {
        return testing::Client(server->port(), token).call(testing::paramCQ, "GetPermissoes", {}).status;
    }

    std::filesystem::path usersFile;
    // Whole tokens in the form NAME.SECRET, not names.
    std::string maria, joao;
    std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_P(NamedUsers, EachChangeIsAuditedAndLoggedUnderItsUsersName) {
    ASSERT_EQ(saveAs(maria, "0001", "N"), 200);
    ASSERT_EQ(saveAs(joao, "0003", "N"), 200);
    // Sets back the N saved first, so this save too changes a value and leaves an audit row of its
    // own.
    ASSERT_EQ(saveAs("the-shared-token", "0001", "S"), 200);
    EXPECT_EQ(query("SELECT NMUSUARIO, DSCHAVE, DSVALORNOVO FROM AUDITORIA ORDER BY NRAUDITORIA"),
              (Table{{"maria", "CDFILIAL=0001", "N"},
                     {"joao.silva", "CDFILIAL=0003", "N"},
                     {std::string(app::sharedTokenUser), "CDFILIAL=0001", "S"}}));

    std::lock_guard lock(logMutex);
    // Counts the log lines holding `part`; the leading space in the searches below keeps a longer
    // name ending in the same letters from matching.
    const auto logged = [&](const std::string& part) {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(logged(" maria POST /ZTA07300.rdmParamCQ SetControle 200"), 1);
    EXPECT_EQ(logged(" joao.silva POST /ZTA07300.rdmParamCQ SetControle 200"), 1);
    EXPECT_EQ(logged(" shared-token POST /ZTA07300.rdmParamCQ SetControle 200"), 1);
    // The last entry is what follows the dot in maria's token, so a log that dropped the name but
    // kept the secret is caught as well.
    for (const auto& secret : {maria, joao, std::string("the-shared-token"), maria.substr(maria.find('.') + 1)})
        EXPECT_EQ(logged(secret), 0) << secret;
}

TEST_P(NamedUsers, WrongTokensAreRefusedAndARemovedUserOnceTheFileIsReadAgain) {
    // Only the last character differs: 0 becomes 1, anything else becomes 0, so the token is wrong
    // whatever was generated.
    const std::string wrongSecret = maria.substr(0, maria.size() - 1) + (maria.back() == '0' ? "1" : "0");
    for (const std::string& token : {wrongSecret, std::string("maria"), std::string("maria."), joao + "x",
                                     "nobody" + maria.substr(maria.find('.')), std::string()})
        EXPECT_EQ(readAs(token), 401) << token;

    removeUser(usersFile, "maria");
    EXPECT_EQ(readAs(maria), 200);  // until the file is read again
    // The result is the number of users now in force: joao.silva alone.
    EXPECT_EQ(server->reloadUsers(), 1u);
    EXPECT_EQ(readAs(maria), 401);
    EXPECT_EQ(readAs(joao), 200);

    // A file spoilt meanwhile is refused and the users read before stay.
    writeText(usersFile, readText(usersFile) + "maria\n");
    EXPECT_THROW(server->reloadUsers(), app::UsersFileError);
    EXPECT_EQ(readAs(joao), 200);
    // The failed reading must not bring maria back either.
    EXPECT_EQ(readAs(maria), 401);
    EXPECT_EQ(query("SELECT COUNT(*) FROM AUDITORIA"), (Table{{"0"}}));
}

ZTA_ON_EACH_DATABASE(NamedUsers);

TEST(UsersFile, ALineThatIsNoUserIsRefusedWithItsNumber) {
    // The process number keeps test programs running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("zta-users-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "users";
    // The comma runs addUser first and discards its token, then reads the file: `good` is ana's
    // line with its line break.
    const std::string good = readText((app::addUser(file, "ana"), file));
    const std::string salt(32, 'a'), digest(64, 'b');
    struct Case {
        std::string line;
        std::string expected;
    };
    // The cut salt has 30 digits, the bad digest keeps its 64 characters but ends in g, and the
    // long name has 31 letters, one over the limit.
    const Case cases[] = {
        {"bia", "expected NAME:sha256:SALT:DIGEST"},
        {"bia:" + salt + ":" + digest, "expected NAME:sha256:SALT:DIGEST"},
        {"bia:md5:" + salt + ":" + digest, "expected NAME:sha256:SALT:DIGEST"},
        {"bia:sha256:" + salt + ":" + digest + ":x", "expected NAME:sha256:SALT:DIGEST"},
        {"bia:sha256:" + salt.substr(2) + ":" + digest, "the salt is 32 hexadecimal digits"},
        {"bia:sha256:" + salt + ":" + digest.substr(1) + "g", "the digest is 64 hexadecimal digits"},
        {"b ia:sha256:" + salt + ":" + digest, "a user's name is 1 to 30 letters"},
        {"-bia:sha256:" + salt + ":" + digest, "a user's name is 1 to 30 letters"},
        {std::string(31, 'b') + ":sha256:" + salt + ":" + digest, "a user's name is 1 to 30 letters"},
        {"shared-token:sha256:" + salt + ":" + digest, "the name the server gives callers"},
        {"ana:sha256:" + salt + ":" + digest, "the user ana is already on an earlier line"},
    };
    for (const auto& c : cases) {
        writeText(file, "# users\n\n" + good + c.line + "\n");
        try {
            app::Users::read(file);
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const app::UsersFileError& e) {
            EXPECT_EQ(std::string(e.what()).find("users file " + file.string() + ", line 4: "), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    writeText(file, good);
    EXPECT_THROW(app::addUser(file, "ana"), app::UsersFileError);
    EXPECT_THROW(app::addUser(file, "anonymous"), app::UsersFileError);
    EXPECT_EQ(readText(file), good);
    // A missing file is an error, not an empty list of users.
    EXPECT_THROW(app::Users::read(folder / "missing"), app::UsersFileError);
    std::filesystem::remove_all(folder);
}

// Allocations made by one lookup.
std::size_t allocationsOf(const app::Users& users, const std::string& token) {
    allocations = 0;
    countingAllocations = true;
    const auto found = users.find(token);
    // Switched off before the expectation, whose own allocations would otherwise be counted.
    countingAllocations = false;
    EXPECT_FALSE(found) << token;
    return allocations;
}

// A refusal does the same work whether the token names a user or not, first or last of 20,000: the
// token is hashed and compared in each case, and the name is found without walking the file.
TEST(UsersFile, ARefusalDoesTheSameWorkWhetherTheNameIsThereOrNot) {
    const auto folder = std::filesystem::temp_directory_path() / ("zta-lookup-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "users";
    const std::string first = app::addUser(file, "ana");
    {
        // Entries go straight into the file between ana and zeca; the block closes the stream, so
        // they are all written before addUser is called again.
        std::ofstream out(file, std::ios::app);
        for (int i = 0; i < 20'000; ++i)
            out << "user" << i << ":sha256:" << std::string(32, 'a') << ":" << std::string(64, 'b') << "\n";
    }
    const std::string last = app::addUser(file, "zeca");
    const app::Users users = app::Users::read(file);
    ASSERT_EQ(users.size(), 20'002u);
    EXPECT_EQ(users.find(first), "ana");
    EXPECT_EQ(users.find(last), "zeca");

    // Keeps the dot, so a name put in front makes a token of the right form: "ana" + secret is ana
    // with zeca's secret.
    const std::string secret = last.substr(last.find('.'));
    const std::size_t wrongFirst = allocationsOf(users, "ana" + secret);
    // The later comparisons mean something only if the counter saw work; zero against zero would
    // pass with counting broken.
    EXPECT_GT(wrongFirst, 0u) << "the digest of the token is computed";
    std::string wrongLast = last;
    wrongLast.back() = wrongLast.back() == '0' ? '1' : '0';
    EXPECT_EQ(allocationsOf(users, wrongLast), wrongFirst);
    EXPECT_EQ(allocationsOf(users, "nobody" + secret), wrongFirst);
    EXPECT_EQ(allocationsOf(users, "user19999x" + secret), wrongFirst);
    std::filesystem::remove_all(folder);
}

// The executable: add-user prints the token once, a bad users file stops the start, and SIGHUP
// reads the file again.
TEST(UsersCommand, AddsUsersAndTheServerReadsTheFileAgainOnSighup) {
    testing::TestDatabase database(db::Kind::SQLite);
    const auto file = (database.folder() / "users").string();
    // Group 2 is the token without the line breaks around it: the name, a dot and 64 lowercase
    // hexadecimal digits.
    const std::regex tokenLine("(^|\n)(ana\\.[0-9a-f]{64})\n");

    auto [status, output] = testing::runServerToEnd({"add-user", "ana", "--users-file", file});
    ASSERT_EQ(status, 0) << output;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(output, found, tokenLine)) << output;
    const std::string token = found[2].str();
    EXPECT_EQ(readText(file).find(token), std::string::npos);
    // Masked to the permission bits, the mode must be 0640: the owner reads and writes, the group
    // reads, others get nothing.
    EXPECT_EQ(
        (std::filesystem::status(file).permissions() & std::filesystem::perms::all),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
    std::tie(status, output) = testing::runServerToEnd({"add-user", "ana", "--users-file", file});
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find("already holds ana"), std::string::npos) << output;
    std::tie(status, output) = testing::runServerToEnd({"add-user", "bia"});
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("add-user needs --users-file FILE"), std::string::npos) << output;

    const auto spoilt = (database.folder() / "spoilt").string();
    writeText(spoilt, readText(file) + "bia:sha256:00:" + std::string(64, '0') + "\n");
    std::tie(status, output) = testing::runServerToEnd({"--users-file", spoilt, "--database", database.connection()});
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find("users file " + spoilt + ", line 2: the salt is 32 hexadecimal digits"), std::string::npos)
        << output;

    testing::ServerProcess process({"--users-file", file, "--database", database.connection()},
                                   database.folder() / "server.log");
    const auto read = [&] {
        return testing::Client(process.port(), token).call(testing::paramCQ, "GetPermissoes", {}).status;
    };
    EXPECT_EQ(read(), 200);
    removeUser(file, "ana");
    process.signal(SIGHUP);
    // The signal does not wait for the file to be read, so the test polls for up to 10 seconds
    // instead of expecting 401 at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (read() != 401 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Asked again because the loop also ends on the deadline; running out of time then shows up as
    // a failure here.
    EXPECT_EQ(read(), 401);
    EXPECT_EQ(process.stop(), 0);
    const std::string log = process.log();
    EXPECT_NE(log.find(" ana POST /ZTA07300.rdmParamCQ GetPermissoes 200"), std::string::npos) << log;
    EXPECT_NE(log.find("users file " + file + " read again: 0 users"), std::string::npos) << log;
    // substr(4) drops "ana." and leaves the 64 digits; the name itself is expected in the log.
    EXPECT_EQ(log.find(token.substr(4)), std::string::npos) << log;
}

}  // namespace
}  // namespace server
