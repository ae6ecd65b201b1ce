/*
 * Starts a record search on a dataset, offering its visible fields as choices. Procura checks that
 * the dataset is open, has findChoices build the list, and hands both to the application's dialog
 * service. Choices are named as the user sees them on the form, through gridTitle, where a grid
 * shows the field.
 */
#include "host/forms/Procurar.h"

#include "vcl/Application.h"
#include "vcl/Exceptions.h"
#include "vcl/Texts.h"
#include "vcl/data/DBGrid.h"
#include "vcl/data/DataSet.h"
#include "vcl/data/GridColumn.h"

namespace host::Procurar {

namespace {

// The title of a column showing the field in a grid of the dataset's owner; empty when none does.
std::string gridTitle(const vcl::DataSet& dataSet, const vcl::Field& field) {
    if (!dataSet.owner()) return {};
    for (const vcl::Component* component : dataSet.owner()->components()) {
        const auto* grid = dynamic_cast<const vcl::DBGrid*>(component);
        if (!grid || grid->dataSet() != &dataSet) continue;
        // The first grid with a column for the field decides; a grid without one, where columnOf
        // is negative, leaves the search to go on.
        if (const int column = grid->columnOf(field.fieldName()); column >= 0) return grid->column(column).title();
    }
    return {};
}

}  // namespace

std::vector<vcl::FindChoice> findChoices(const vcl::DataSet& dataSet) {
    std::vector<vcl::FindChoice> choices;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const vcl::Field& field = dataSet.field(i);
        if (!field.visible()) continue;
        const std::string title = gridTitle(dataSet, field);
        // An empty title means that no grid names the field, or that its column has a blank title;
        // the field's own label then stands in.
        choices.push_back({field.fieldName(), title.empty() ? field.displayLabel() : title});
    }
    return choices;
}

void Procura(vcl::DataSet& dataSet) {
    if (!dataSet.active()) throw vcl::Exception(std::string(vcl::libText(vcl::LibText::FindNothingToSearch)));
    vcl::application().dialogs().findRecord(dataSet, findChoices(dataSet));
}

}  // namespace host::Procurar
