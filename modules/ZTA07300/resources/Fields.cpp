#include "resources/Fields.h"

#include "resources/Build.h"
#include "vcl/data/ClientDataSet.h"
#include "vcl/data/DataSource.h"

namespace zta07300 {

vcl::ClientDataSet* clientDataSet(vcl::Component* form, const char* name, std::span<const FieldSpec> fields) {
    auto* dataSet = make<vcl::ClientDataSet>(form, name);
    for (const FieldSpec& spec : fields) {
        vcl::Field& field = dataSet->addField(spec.name, spec.type, spec.size);
        if (*spec.label) field.setDisplayLabel(spec.label);
        field.setVisible(spec.visible);
        if (*spec.editMask) field.setEditMask(spec.editMask);
        if (spec.displayWidth) field.setDisplayWidth(spec.displayWidth);
        if (*spec.origin) field.setOrigin(spec.origin);
    }
    return dataSet;
}

vcl::DataSource* dataSource(vcl::Component* form, const char* name, vcl::ClientDataSet* dataSet) {
    auto* source = make<vcl::DataSource>(form, name);
    source->setDataSet(dataSet);
    return source;
}

bool flagOn(const vcl::DataSet& dataSet, const char* field) { return dataSet.fieldByName(field).asString() == "S"; }

}  // namespace zta07300
