#pragma once
// The report directory as the browser's file dialog sees it: the only folder tree a page may
// browse or name a file in. Every name the page sends is resolved on this side, `..`, absolute
// paths and symbolic links included, and refused when it leads out of the tree.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zweb {

class ReportFolder {
public:
    // Throws std::filesystem::filesystem_error when the directory does not exist.
    explicit ReportFolder(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }
    // The real path inside the tree (the root itself included) that `name` names from the folder
    // `from`, which need not exist; nothing when it leads outside.
    std::optional<std::filesystem::path> resolve(const std::filesystem::path& from, std::string_view name) const;
    bool contains(const std::filesystem::path& realPath) const;

    struct Entry {
        std::string name;
        bool folder = false;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    // A folder's entries inside the tree, folders first, each group by name; an entry whose link
    // leads outside is left out.
    std::vector<Entry> list(const std::filesystem::path& folder) const;

private:
    std::filesystem::path root_;
};

}  // namespace zweb
