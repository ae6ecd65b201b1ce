#include "host/forms/BtnPesquisa.h"

#include "host/forms/Pesquisa.h"
#include "vcl/Texts.h"
#include "vcl/data/DBEdit.h"

namespace host {

TBtnPesquisa::TBtnPesquisa(vcl::Component* owner) : TButtonFlat(owner) {
    setHint(std::string(vcl::libText(vcl::LibText::SearchHint)));
}

void TBtnPesquisa::click() {
    if (!DataSource()) {
        TButtonFlat::click();
        return;
    }
    bool allowPesq = true;
    if (OnBeforePesq) OnBeforePesq(this, allowPesq);
    // The before event may have given the button another data source.
    vcl::DataSource* source = DataSource();
    if (!allowPesq || !source) return;
    if (pesqChave_) goToAssociatedKey();
    // Title and empty-result message share one argument, divided by "|".
    const std::string titles = emptyError_.empty() ? title_ : title_ + "|" + emptyError_;
    if (Pesquisa::Pesquisar_Plus(*source, titles, true, true) && OnAfterPesq) OnAfterPesq(this);
}

void TBtnPesquisa::goToAssociatedKey() {
    vcl::Control* associate = Associate();
    vcl::DataSet* dataSet = DataSource()->dataSet();
    if (!associate || !dataSet || !dataSet->active() || dataSet->fieldCount() == 0 || associate->text().empty()) return;
    // A bound box names its key: the list's field of the same name; otherwise the list's first field.
    const auto* bound = dynamic_cast<const vcl::DBEdit*>(associate);
    const vcl::Field* key = bound ? dataSet->findField(bound->dataField()) : nullptr;
    dataSet->locate((key ? *key : dataSet->field(0)).fieldName(), wire::Value(associate->text()));
}

}  // namespace host
