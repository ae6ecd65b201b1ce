#pragma once
// TDBDateEditPlus: a bound edit box for a date-time field that shows the date as dd/mm/yyyy.
//   SaveTime   off (the default): the box holds the date only, so a date typed is saved at
//              midnight; on: the time of day is shown and saved with the date, as the field
//              gives it ("dd/mm/yyyy hh:mm:ss").
//   ValidDateColor: the font colour while the box holds a valid date; otherwise the window-text
//              colour.
//   NomeSemana: the weekday names, Sunday first; NomeDia() is the name of the shown date's weekday.
#include <array>
#include <string>

#include "vcl/data/DBEdit.h"

namespace host {

class TDBDateEditPlus : public vcl::DBEdit {
public:
    using WeekdayNames = std::array<std::string, 7>;

    explicit TDBDateEditPlus(vcl::Component* owner);

    vcl::Color ValidDateColor() const { return validDateColor_; }
    void setValidDateColor(vcl::Color color);
    bool SaveTime() const { return saveTime_; }
    // Takes effect when the field is next shown; set it before binding the box.
    void setSaveTime(bool saveTime) { saveTime_ = saveTime; }
    const WeekdayNames& NomeSemana() const { return nomeSemana_; }
    void setNomeSemana(WeekdayNames names) { nomeSemana_ = std::move(names); }

    // Whether the box holds a valid date.
    bool validDate() const;
    // The weekday name of the shown date; empty when the box holds no valid date.
    std::string NomeDia() const;

protected:
    std::string normalizedText(std::string_view text) const override;
    void change() override;

private:
    void showValidity();

    vcl::Color validDateColor_ = vcl::clWindowText;
    bool saveTime_ = false;
    WeekdayNames nomeSemana_{"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
};

}  // namespace host
