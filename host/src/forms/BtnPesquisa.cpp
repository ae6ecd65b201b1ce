#include "host/forms/BtnPesquisa.h"

#include "host/forms/Pesquisa.h"
#include "vcl/Control.h"
#include "vcl/data/DataSource.h"

namespace host {

TBtnPesquisa::TBtnPesquisa(vcl::Component* owner) : TButtonFlat(owner) { setHint("Pesquisar"); }

void TBtnPesquisa::click() {
    if (!dataSource_) {
        TButtonFlat::click();
        return;
    }
    bool allowPesq = true;
    if (OnBeforePesq) OnBeforePesq(this, allowPesq);
    if (!allowPesq) return;
    if (pesqChave_) goToAssociatedKey();
    const std::string titles = emptyError_.empty() ? title_ : title_ + "|" + emptyError_;
    if (Pesquisa::Pesquisar_Plus(*dataSource_, titles, true, true) && OnAfterPesq) OnAfterPesq(this);
}

void TBtnPesquisa::goToAssociatedKey() {
    vcl::DataSet* dataSet = dataSource_->dataSet();
    if (!associate_ || !dataSet || !dataSet->active() || dataSet->fieldCount() == 0 || associate_->text().empty())
        return;
    dataSet->locate(dataSet->field(0).fieldName(), wire::Value(associate_->text()));
}

}  // namespace host
