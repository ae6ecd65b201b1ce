#pragma once
// TReportDesignerDialog: the end-user report designer a screen opens on a report model file.
//
// EditReport starts the report designer program of the host's settings on the file (an argument
// list, never a shell; see DesignerCommand.h) and waits for it to end; without one configured it
// shows the host's own designer window (HostDisplay) with the file, the connect string and the
// date-time. The other settings describe the designer for the model and are kept as given.

#include <set>
#include <string>
#include <vector>

#include "wire/Value.h"

namespace vcl {
class Component;
}

namespace host {

enum class TUserSetting { AllowSQLEdit, AllowDatasetEdit, AllowBlockEdit, AllowScriptEdit };
enum class TEditorSetting { AutoEditAfterInsert, ShowDatafieldListbox, DatafieldsSorted };
enum class TSQLDelimiterType { delDefault, delCustom };
enum class TOutputBin { First };

struct TPrinterSettings {
    int Copies = 1;
    bool Duplex = false;
    int FirstPage = 0;
    int LastPage = 0;
    TOutputBin OutputBin = TOutputBin::First;
};

class TReportDesignerDialog {
public:
    // The longest file path EditReport takes, in characters.
    static constexpr std::size_t maxFileName = 255;

    std::string DefaultDatabaseName;
    std::vector<std::string> AvailableDatabaseNames;
    bool DefaultDatabaseOnly = false;
    std::string DefaultFileExtension;
    std::string DefaultFileFilter;
    std::set<TUserSetting> UserSettings;
    std::set<TEditorSetting> EditorSettings;
    TSQLDelimiterType SQLDelimiterType = TSQLDelimiterType::delDefault;
    bool ScriptsEnabled = false;
    bool PrintIfEmpty = false;
    bool UsePrinterSettings = false;
    TPrinterSettings PrinterSettings;
    bool ShowFilterBeforePrint = false;
    bool UseDataModules = false;
    bool SaveLoadPrinterSetup = false;
    bool UseModalPreview = false;
    int FirstLabel = 0;
    int LabelCount = 0;
    std::string Version;
    vcl::Component* DatabaseOwner = nullptr;
    std::string ConnectString;

    // Opens the designer on the file and returns when it is closed. A path over maxFileName
    // characters throws std::invalid_argument; a designer program that cannot start, ends by a
    // signal or with a status other than 0 throws ProcessError.
    void EditReport(std::string& fileName, wire::DateTime dateTime);
};

}  // namespace host
