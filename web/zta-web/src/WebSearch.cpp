// The windows over a dataset: the search window, whose rows the page shows, filters and picks
// from, and the record finder, which finds on this side and stays open while nothing matches.
#include <strings/Utf8.h>
#include <vcl/Texts.h>
#include <vcl/data/DataSet.h>
#include <vcl/data/DataSource.h>

#include "WebDialogs.h"

namespace zweb {

namespace {

using nlohmann::json;

// The rows in the columns of the visible fields, each titled by its label and as wide as its
// display width (in characters); `row` is the current one (from 1).
json searchQuestion(vcl::DataSet& dataSet, const std::string& title, const std::string& emptyText) {
    std::vector<vcl::Field*> shown;
    json columns = json::array();
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        vcl::Field& field = dataSet.field(i);
        if (!field.visible()) continue;
        shown.push_back(&field);
        columns.push_back({{"title", strings::utf8Repaired(field.displayLabel())}, {"width", field.displayWidth()}});
    }
    json rows = json::array();
    for (int row = 0; row < dataSet.recordCount(); ++row)
        dataSet.withActiveRecord(static_cast<std::size_t>(row), [&] {
            json cells = json::array();
            for (const vcl::Field* field : shown) cells.push_back(strings::utf8Repaired(field->displayText()));
            rows.push_back(std::move(cells));
        });
    return {{"op", "search"},
            {"title", title},
            {"prompt", vcl::libText(vcl::LibText::SearchPrompt)},
            {"emptyText", emptyText},
            {"cancel", withoutAccelerator(vcl::libText(vcl::LibText::ButtonCancel))},
            {"columns", std::move(columns)},
            {"rows", std::move(rows)},
            {"row", dataSet.recNo()}};
}

// ASCII and Latin-1 letters in lower case, as the library's edits know letters.
std::u32string folded(std::string_view text) {
    std::u32string out;
    for (char32_t c : strings::utf8Decode(text))
        out += ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) ? c + 0x20 : c;
    return out;
}

// The first row (from 1) whose text in the field starts with `wanted`, letter case ignored; 0 if none.
int firstStartingWith(vcl::DataSet& dataSet, const vcl::Field& field, std::string_view wanted) {
    const std::u32string prefix = folded(wanted);
    for (int row = 0; row < dataSet.recordCount(); ++row) {
        bool match = false;
        dataSet.withActiveRecord(static_cast<std::size_t>(row),
                                 [&] { match = folded(field.displayText()).starts_with(prefix); });
        if (match) return row + 1;
    }
    return 0;
}

}  // namespace

bool WebDialogs::search(vcl::DataSource& source, const std::string& title, const std::string& emptyText) {
    vcl::DataSet* dataSet = source.dataSet();
    if (!dataSet || !dataSet->active() || dataSet->isEmpty()) {
        messageDlg({emptyText, vcl::MsgDlgType::Information, {vcl::MsgDlgBtn::OK}, title, 0});
        return false;
    }
    const json answer = page_.ask(searchQuestion(*dataSet, title, emptyText));
    const json row = answer.value("row", json());
    if (answerText(answer, "button") != "ok" || !row.is_number_integer()) return false;
    const int chosen = row.get<int>();
    if (chosen < 1 || chosen > dataSet->recordCount()) return false;
    dataSet->setRecNo(chosen);
    return true;
}

void WebDialogs::findRecord(vcl::DataSet& dataSet, const std::vector<vcl::FindChoice>& choices) {
    json offered = json::array();
    for (const vcl::FindChoice& choice : choices)
        offered.push_back({{"field", choice.fieldName}, {"label", strings::utf8Repaired(choice.label)}});
    json question{{"op", "find"},
                  {"title", vcl::libText(vcl::LibText::FindTitle)},
                  {"fieldLabel", vcl::libText(vcl::LibText::FindField)},
                  {"valueLabel", vcl::libText(vcl::LibText::FindValue)},
                  {"find", withoutAccelerator(vcl::libText(vcl::LibText::FindButton))},
                  {"close", withoutAccelerator(vcl::libText(vcl::LibText::ButtonClose))},
                  {"choices", std::move(offered)},
                  {"field", choices.empty() ? std::string() : choices.front().fieldName},
                  {"value", ""},
                  {"note", ""}};
    for (;;) {
        const json answer = page_.ask(question);
        if (answerText(answer, "button") != "find" || choices.empty()) return;
        const std::string field = answerText(answer, "field");
        const std::string value = answerText(answer, "value");
        // Only an offered field can be searched, whatever the page sends.
        const bool offeredField =
            std::ranges::any_of(choices, [&](const vcl::FindChoice& choice) { return choice.fieldName == field; });
        if (offeredField) {
            if (const int row = firstStartingWith(dataSet, dataSet.fieldByName(field), value)) {
                dataSet.setRecNo(row);
                return;
            }
        }
        question["field"] = offeredField ? field : choices.front().fieldName;
        question["value"] = strings::utf8Repaired(value);
        question["note"] = vcl::libText(vcl::LibText::FindNotFound);
    }
}

}  // namespace zweb
