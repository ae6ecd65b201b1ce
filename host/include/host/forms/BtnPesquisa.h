#pragma once
// TBtnPesquisa: the host's search button. With a data source, a click opens the search window
// (Pesquisa) over it:
//   1. OnBeforePesq(sender, AllowPesq) runs first; clearing AllowPesq cancels the search, and an
//      exception it raises (a validation's silent abort) cancels it and passes on.
//   2. With PesqChave on (the default), the dataset is put on the row whose key holds the
//      associated control's text, so the window opens on the value the box holds. The key is the
//      list's field of the name a bound box is bound to, else the list's first field.
//   3. An empty list shows EmptyError as an error message and the window does not open.
//   4. When a row is chosen, OnAfterPesq runs with the data source on it.
// Without a data source it is a plain button: a click runs OnClick.
#include <functional>
#include <string>

#include "host/forms/ButtonFlat.h"
#include "host/forms/ComponentRef.h"

#include "vcl/Control.h"
#include "vcl/data/DataSource.h"

namespace host {

using BeforePesqEvent = std::function<void(vcl::Component* sender, bool& allowPesq)>;

class TBtnPesquisa : public TButtonFlat {
public:
    explicit TBtnPesquisa(vcl::Component* owner);

    // The code box the button serves; its text is the key of PesqChave. The code box and the data
    // source are forgotten when they are freed.
    vcl::Control* Associate() const { return associate_.get(); }
    void setAssociate(vcl::Control* control) { associate_.set(control); }
    const std::string& Title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    vcl::DataSource* DataSource() const { return dataSource_.get(); }
    void setDataSource(vcl::DataSource* source) { dataSource_.set(source); }
    const std::string& EmptyError() const { return emptyError_; }
    void setEmptyError(std::string text) { emptyError_ = std::move(text); }
    bool PesqChave() const { return pesqChave_; }
    void setPesqChave(bool on) { pesqChave_ = on; }

    BeforePesqEvent OnBeforePesq;
    vcl::NotifyEvent OnAfterPesq;

    void click() override;

private:
    void goToAssociatedKey();

    ComponentRef<vcl::Control> associate_;
    std::string title_;
    ComponentRef<vcl::DataSource> dataSource_;
    std::string emptyError_;
    bool pesqChave_ = true;
};

}  // namespace host
