// The file dialog of a browser session: the page browses the host's report directory and names a
// file; every name is resolved here and a name that leads out of the directory is refused, so the
// page never learns of or opens anything else on this machine.
#include <algorithm>
#include <filesystem>

#include <host/Settings.h>
#include <strings/Utf8.h>
#include <vcl/OpenDialog.h>
#include <vcl/Texts.h>

#include "ReportFolder.h"
#include "WebDialogs.h"

namespace zweb {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// "Relatórios|*.qr2|Todos|*.*" as [{label, patterns}]; a description without patterns is dropped.
json filtersOf(std::string_view filter) {
    // Splits at every bar and keeps empty pieces, so that descriptions stay at even indexes and
    // their patterns at odd ones. An empty filter gives one empty piece, which makes no pair and
    // so an empty array.
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t bar = filter.find('|', from);
        parts.push_back(filter.substr(from, bar == std::string_view::npos ? bar : bar - from));
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    json filters = json::array();
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        json patterns = json::array();
        // The bound is inclusive because the last pattern ends at the text's end: for
        // "*.qr2;*.txt" the starts are 0, 6 and then 12, past the size of 11, which stops the
        // loop. Empty pieces, as in "a;;b", are skipped.
        for (std::size_t from = 0; from <= parts[i + 1].size();) {
            const std::size_t semicolon = std::min(parts[i + 1].find(';', from), parts[i + 1].size());
            if (semicolon > from) patterns.push_back(parts[i + 1].substr(from, semicolon - from));
            from = semicolon + 1;
        }
        if (!patterns.empty()) filters.push_back({{"label", parts[i]}, {"patterns", std::move(patterns)}});
    }
    return filters;
}

// The folder's entries as the page lists them, at most `maxListedEntries` (folders first), and a
// line telling how many more there are.
void putListing(json& question, const ReportFolder& folder, const fs::path& at) {
    // The whole folder is read even when only part is sent, since the count of the entries left
    // out needs the full size.
    const std::vector<ReportFolder::Entry> all = folder.list(at);
    json entries = json::array();
    for (std::size_t i = 0; i < std::min(all.size(), maxListedEntries); ++i)
        entries.push_back({{"name", strings::utf8Repaired(all[i].name)}, {"folder", all[i].folder}});
    question["entries"] = std::move(entries);
    question["more"] = all.size() > maxListedEntries
                           ? "Mais " + std::to_string(all.size() - maxListedEntries) +
                                 " itens nesta pasta não são listados; digite o nome do arquivo para abri-lo."
                           : "";
}

}  // namespace

// Returns the chosen path, or nothing when the user cancels or the report directory is unset or
// missing. `at`, the folder being shown, starts at the root and moves only to paths that `resolve`
// accepted, which keeps the browsing inside the directory.
std::optional<std::string> WebDialogs::executeOpenDialog(const vcl::OpenDialog& dialog) {
    const std::string& root = host::hostSettings().reportDir;
    std::error_code error;
    if (root.empty() || !fs::is_directory(root, error)) {
        showError(root.empty() ? "Nenhuma pasta de relatórios foi configurada para este servidor."
                               : "A pasta de relatórios " + root + " não existe neste servidor.");
        return std::nullopt;
    }
    const ReportFolder folder(root);
    fs::path at = folder.root();
    if (!dialog.initialDir().empty())
        if (const auto initial = folder.resolve(at, dialog.initialDir()); initial && fs::is_directory(*initial, error))
            at = *initial;

    // Built once and sent again each round; the loop below replaces only the folder, the listing,
    // the name and the note.
    json question{
        {"op", "open"},
        {"title", dialog.title().empty() ? std::string(vcl::libText(vcl::LibText::OpenTitle)) : dialog.title()},
        {"open", vcl::libText(vcl::LibText::OpenTitle)},
        {"cancel", withoutAccelerator(vcl::libText(vcl::LibText::ButtonCancel))},
        {"types",
         {{"folder", vcl::libText(vcl::LibText::OpenFolderType)},
          {"file", vcl::libText(vcl::LibText::OpenFileType)},
          {"fileOf", vcl::libText(vcl::LibText::OpenFileOfType)}}},
        {"filters", filtersOf(dialog.filter())},
        {"name", strings::utf8Repaired(fs::path(dialog.fileName()).filename().string())},
        {"note", ""}};
    const bool mustExist = dialog.options().contains(vcl::OpenOption::FileMustExist);
    // One round per answer of the page. A file that passes the checks or any button but "open"
    // ends the loop; every other answer asks again.
    for (;;) {
        question["folder"] = strings::utf8Repaired(at.string());
        question["up"] = at != folder.root();
        putListing(question, folder, at);
        const json answer = page_.ask(question);
        if (answerText(answer, "button") != "open") return std::nullopt;
        std::string name = answerText(answer, "name");
        // The typed name goes back into the question, so after a refusal the user can correct it
        // instead of typing it again.
        question["name"] = strings::utf8Repaired(name);
        if (name.empty()) continue;
        auto chosen = folder.resolve(at, name);
        // Tested before the default extension is added, so that typing "2024" enters a folder of
        // that name rather than looking for "2024.qr2".
        if (chosen && fs::is_directory(*chosen, error)) {  // into the folder, as a double click on it
            at = *chosen;
            question["name"] = "";
            question["note"] = "";
            continue;
        }
        // With the default extension "qr2", "vendas" becomes "vendas.qr2". The longer name is
        // resolved anew, so the path returned is one that `resolve` itself accepted.
        if (chosen && !chosen->has_extension() && !dialog.defaultExt().empty())
            chosen = folder.resolve(at, name + "." + dialog.defaultExt());
        // The order matters: the later tests dereference `chosen`, which is empty after a refusal.
        // A missing parent folder is refused even without FileMustExist, while a missing file is
        // refused only with it.
        if (!chosen)
            question["note"] =
                "Só os arquivos da pasta de relatórios " + folder.root().string() + " podem ser abertos.";
        else if (!fs::is_directory(chosen->parent_path(), error))
            question["note"] = "A pasta " + chosen->parent_path().string() + " não existe.";
        else if (mustExist && !fs::exists(*chosen, error))
            question["note"] = "O arquivo " + chosen->filename().string() + " não existe.";
        else
            return chosen->string();
        // Only refusals get here. Paths on disk may hold bytes that are not UTF-8, which the JSON
        // library by default throws on when writing, so the note is repaired before it is sent.
        question["note"] = strings::utf8Repaired(question["note"].get<std::string>());
    }
}

}  // namespace zweb
