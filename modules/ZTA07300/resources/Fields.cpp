/*
 * Turns the field tables into the form's client datasets and data sources, and reads a dataset's
 * flags and insert state for the form's pages.
 */
#include "resources/Fields.h"

#include "resources/Build.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"

namespace zta07300 {

vcl::ClientDataSet* clientDataSet(vcl::Component* form, const char* name, std::span<const FieldSpec> fields) {
    auto* dataSet = make<vcl::ClientDataSet>(form, name);
    // Fields are added in table order. The text members are tested by their first character, so
    // they may be empty but never null. An entry such as SITUACAOCONSUL, which gives only a size
    // of 20, becomes a visible String field with none of the optional setters called.
    for (const FieldSpec& definition : fields) {
        vcl::Field& field = dataSet->addField(definition.name, definition.type, definition.size);
        if (*definition.label) field.setDisplayLabel(definition.label);
        field.setVisible(definition.visible);
        if (*definition.editMask) field.setEditMask(definition.editMask);
        if (definition.displayWidth) field.setDisplayWidth(definition.displayWidth);
        if (*definition.origin) field.setOrigin(definition.origin);
    }
    return dataSet;
}

vcl::DataSource* dataSource(vcl::Component* form, const char* name, vcl::ClientDataSet* dataSet) {
    auto* source = make<vcl::DataSource>(form, name);
    source->setDataSet(dataSet);
    return source;
}

bool flagOn(const vcl::DataSet& dataSet, const char* field) { return dataSet.fieldByName(field).asString() == "S"; }

bool inserting(const vcl::DataSet& dataSet) { return dataSet.state() == vcl::DataSetState::Insert; }

}  // namespace zta07300
