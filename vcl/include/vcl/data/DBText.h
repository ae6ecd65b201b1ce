#pragma once
// DBText: a label showing the display text of a field.
#include <string>

#include "vcl/Label.h"
#include "vcl/data/FieldDataLink.h"

namespace vcl {

class DBText : public Label {
public:
    explicit DBText(Component* owner);

    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    const std::string& dataField() const { return link_.fieldName(); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    Field* field() const { return link_.field(); }

private:
    FieldDataLink link_;
};

}  // namespace vcl
