#pragma once
// OpenDialog: the standard file-open dialog. Execute shows it through the application's dialog
// service and keeps the chosen file's full name in fileName().
#include <set>
#include <string>

#include "vcl/Component.h"

namespace vcl {

enum class OpenOption { ReadOnly, HideReadOnly, OverwritePrompt, PathMustExist, FileMustExist, NoChangeDir };
using OpenOptions = std::set<OpenOption>;

class OpenDialog : public Component {
public:
    explicit OpenDialog(Component* owner) : Component(owner) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    // Pairs of description and patterns: "Relatórios|*.qr2|Todos|*.*".
    const std::string& filter() const { return filter_; }
    void setFilter(std::string filter) { filter_ = std::move(filter); }
    // Added to a chosen name that has no extension (without the dot).
    const std::string& defaultExt() const { return defaultExt_; }
    void setDefaultExt(std::string extension) { defaultExt_ = std::move(extension); }
    const std::string& initialDir() const { return initialDir_; }
    void setInitialDir(std::string folder) { initialDir_ = std::move(folder); }
    const OpenOptions& options() const { return options_; }
    void setOptions(OpenOptions options) { options_ = std::move(options); }
    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string fileName) { fileName_ = std::move(fileName); }

    // True when the user chose a file; false (fileName unchanged) when cancelled.
    bool execute();

private:
    std::string title_;
    std::string filter_;
    std::string defaultExt_;
    std::string initialDir_;
    OpenOptions options_;
    std::string fileName_;
};

}  // namespace vcl
