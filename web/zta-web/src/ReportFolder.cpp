/*
 * Keeps file names within one directory tree by comparing real paths, after links and parent steps
 * are resolved. Listing sends each entry through the same check as a name given by a caller.
 */
#include "ReportFolder.h"

#include <algorithm>

namespace zweb {

namespace fs = std::filesystem;

ReportFolder::ReportFolder(const fs::path& root) : root_(fs::canonical(root)) {}

// Compares whole path components, so with root /srv/reports the path /srv/reports2/a is outside.
// The path must already be canonical, as the root is.
bool ReportFolder::contains(const fs::path& realPath) const {
    const auto [inRoot, inPath] = std::mismatch(root_.begin(), root_.end(), realPath.begin(), realPath.end());
    return inRoot == root_.end();
}

std::optional<fs::path> ReportFolder::resolve(const fs::path& from, std::string_view name) const {
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    std::error_code error;
    // An absolute name replaces the folder; links and `..` are resolved as far as the path exists.
    const fs::path real = fs::weakly_canonical(from / fs::path(name), error);
    if (error || !contains(real)) return std::nullopt;
    return real;
}

std::vector<ReportFolder::Entry> ReportFolder::list(const fs::path& folder) const {
    std::vector<Entry> entries;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const auto real = resolve(folder, entry.path().filename().string());
        // Resolving accepts a path that does not exist, so a dangling link is dropped here.
        if (!real || !fs::exists(*real, error)) continue;
        entries.push_back({entry.path().filename().string(), fs::is_directory(*real, error)});
    }
    std::ranges::sort(entries,
                      [](const Entry& a, const Entry& b) { return a.folder != b.folder ? a.folder : a.name < b.name; });
    return entries;
}

}  // namespace zweb
