#pragma once
// Field definitions of the form's client datasets, written as tables in dataset order.
#include <span>

#include "wire/Value.h"

namespace vcl {
class ClientDataSet;
class Component;
class DataSet;
class DataSource;
}  // namespace vcl

namespace zta07300 {

struct FieldSpec {
    const char* name;
    wire::FieldType type = wire::FieldType::String;
    int size = 0;
    const char* label = "";  // empty: the field name
    bool visible = true;
    const char* editMask = "";
    int displayWidth = 0;  // 0: the field's default
    const char* origin = "";
};

// A client dataset owned by the form, named, with these fields.
vcl::ClientDataSet* clientDataSet(vcl::Component* form, const char* name, std::span<const FieldSpec> fields);
// A data source owned by the form, named, over the dataset.
vcl::DataSource* dataSource(vcl::Component* form, const char* name, vcl::ClientDataSet* dataSet);

// Whether a flag field of the active record holds "S" (any other text, null or no record is no).
bool flagOn(const vcl::DataSet& dataSet, const char* field);

// Whether the dataset is inserting a new row.
bool inserting(const vcl::DataSet& dataSet);

}  // namespace zta07300
