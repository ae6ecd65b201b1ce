#pragma once
// FieldDataLink: the link of a control that shows one field of its data source's dataset.
// The control is asked to show the field again (onDataChange) when the dataset opens or closes,
// when the record moves or changes and when that field is written; it marks its own text as
// modified when the user changes it, and writes it into the field (onUpdateData) at the
// update-record step before a post, or when it calls updateRecord (on being left). Showing the
// field again drops the modified mark.
#include <functional>
#include <string>

#include "vcl/data/DataLink.h"

namespace vcl {

class FieldDataLink : public DataLink {
public:
    const std::string& fieldName() const { return fieldName_; }
    void setFieldName(std::string name);
    // The field by name in the dataset of the data source; null when there is none.
    Field* field() const;
    // The field exists and can be written.
    bool canModify() const;
    // Puts the dataset into edit when the field can be written; whether the field can be written
    // now (exceptions of the dataset's events pass).
    bool edit() override;

    void markModified() { modified_ = true; }
    // Shows the field again, dropping what was typed.
    void reset() { recordChanged(nullptr); }
    // Writes the control's text now when it was modified.
    void updateRecord() { updateData(); }

    std::function<void()> onDataChange;
    std::function<void()> onUpdateData;
    std::function<void()> onFocusControl;

protected:
    void activeChanged() override { reset(); }
    void recordChanged(Field* field) override;
    void updateData() override;
    void focusControl(Field& field) override;

private:
    std::string fieldName_;
    bool modified_ = false;
};

}  // namespace vcl
