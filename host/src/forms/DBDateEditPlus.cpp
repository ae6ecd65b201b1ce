/*
 * Colours the edit's font by whether its text currently reads as a date, and gives the weekday's
 * name for that date. The text itself is the only source: dateOf parses it on demand and turns a
 * failed conversion into an empty optional, so half-typed input is a normal state and not an
 * error. Both a change of text and a new colour end in showValidity.
 */
#include "host/forms/DBDateEditPlus.h"

#include <optional>

#include "vcl/data/DatabaseError.h"
#include "vcl/data/FieldText.h"

namespace host {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::size_t kDateLength = 10;  // dd/mm/yyyy

std::optional<wire::DateTime> dateOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        return vcl::textToDateTime(text);
    } catch (const vcl::EConvertError&) {
        return std::nullopt;
    }
}

// "dd/mm/yyyy" followed by a time: the date part alone.
bool startsWithDate(std::string_view text) {
    if (text.size() <= kDateLength || text[kDateLength] != ' ') return false;
    for (std::size_t i = 0; i < kDateLength; ++i) {
        const bool slot = i == 2 || i == 5;
        if (slot ? text[i] != '/' : (text[i] < '0' || text[i] > '9')) return false;
    }
    return true;
}

}  // namespace

TDBDateEditPlus::TDBDateEditPlus(vcl::Component* owner) : vcl::DBEdit(owner) {}

void TDBDateEditPlus::setValidDateColor(vcl::Color color) {
    validDateColor_ = color;
    showValidity();
}

bool TDBDateEditPlus::validDate() const { return dateOf(text()).has_value(); }

std::string TDBDateEditPlus::NomeDia() const {
    const auto date = dateOf(text());
    if (!date) return {};
    std::int64_t day = date->ms / kMsPerDay;
    // Division truncates toward zero, so a moment before day zero must go down one more: -1 ms
    // divides to day 0 and becomes day -1.
    if (date->ms % kMsPerDay < 0) --day;
    // Day zero, 1899-12-30, was a Saturday.
    const auto weekday = static_cast<std::size_t>(((day + 6) % 7 + 7) % 7);
    // Index 0 is Sunday: day 1 gives (1 + 6) % 7 = 0.
    return nomeSemana_[weekday];
}

std::string TDBDateEditPlus::normalizedText(std::string_view text) const {
    std::string shown = vcl::DBEdit::normalizedText(text);
    if (!saveTime_ && startsWithDate(shown)) shown.resize(kDateLength);
    return shown;
}

void TDBDateEditPlus::change() {
    vcl::DBEdit::change();
    showValidity();
}

void TDBDateEditPlus::showValidity() {
    vcl::Font shownFont = font();
    const vcl::Color color = validDate() ? validDateColor_ : vcl::clWindowText;
    if (shownFont.color == color) return;
    shownFont.color = color;
    setFont(shownFont);
}

}  // namespace host
