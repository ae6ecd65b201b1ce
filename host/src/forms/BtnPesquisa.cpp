/*
 * A button that opens the search window on its data source. A click asks the before event,
 * optionally moves to the row of the associated control's text, runs the search and fires the
 * after event only if the search reports success. Without a data source it is a plain button.
 */
#include "host/forms/BtnPesquisa.h"

#include "host/forms/Pesquisa.h"
#include "vcl/Texts.h"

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
    // An empty text or a dataset that is closed or without fields leaves the current row alone.
    if (!associate || !dataSet || !dataSet->active() || dataSet->fieldCount() == 0 || associate->text().empty()) return;
    // The key is taken to be the dataset's first field, so the order of its fields matters.
    dataSet->locate(dataSet->field(0).fieldName(), wire::Value(associate->text()));
}

}  // namespace host
