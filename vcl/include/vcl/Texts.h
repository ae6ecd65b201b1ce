#pragma once
// The library's own texts: what the component library and its windows show of their own
// (questions, buttons, captions, errors), in Portuguese as the original platform's Portuguese
// edition shows them. They all live in one table (Texts.cpp); the host keeps its own
// (host/Texts.h).
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace vcl {

enum class LibText {
    // the grid
    DeleteRecordQuestion,
    // a form closed with changes not saved
    CloseUnsavedQuestion,
    // message boxes: buttons and default captions
    ButtonYes,
    ButtonNo,
    ButtonOK,
    ButtonCancel,
    ButtonAbort,
    ButtonRetry,
    ButtonIgnore,
    ButtonAll,
    ButtonNoToAll,
    ButtonYesToAll,
    ButtonHelp,
    ButtonClose,
    CaptionWarning,
    CaptionError,
    CaptionInformation,
    CaptionConfirmation,
    // the busy animation's captions when none is given: saving, and any other wait
    BusySaving,
    BusyQuerying,
    // the search window, the record finder, the file dialog and the report designer window
    SearchPrompt,
    SearchHint,
    SearchEmpty,
    FindTitle,
    FindField,
    FindValue,
    FindButton,
    FindNotFound,
    FindNothingToSearch,
    OpenTitle,
    OpenFolderType,  // the type column of the file list: a folder, a file, a file of a type ("%s")
    OpenFileType,
    OpenFileOfType,
    DesignerTitle,
    DesignerModel,
    DesignerConnection,
    DesignerDate,
    DesignerUnreadable,
    // errors ("%s" stands for the value or name)
    UnknownError,
    CannotFocus,
    DataSetClosed,
    DataSetOpen,
    DataSetEmpty,
    NotEditing,
    FieldReadOnly,
    FieldNotFound,
    InvalidFloat,
    InvalidDateTime,
    DuplicateField,
    MissingDataPacket,
    PacketFieldMissing,
    PacketDuplicateField,
    PacketRowSize,
    PacketValueType,
    PacketTextTooLong,
    Count  // the number of texts, not a text
};

// The text of the table.
std::string_view libText(LibText id);
// The text with each "%s" replaced by the next value, in order.
std::string libText(LibText id, std::initializer_list<std::string_view> values);
// The text of `id` in a table of texts, or an empty text when the table has none.
template <typename Id, std::size_t N>
constexpr std::string_view textOf(const std::pair<Id, std::string_view> (&table)[N], Id id) {
    for (const auto& [key, text] : table)
        if (key == id) return text;
    return {};
}
// A text of a table with each "%s" replaced by the next value, in order; a value's own "%s" stays.
std::string withValues(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace vcl
