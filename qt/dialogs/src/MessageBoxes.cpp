#include "qtdialogs/MessageBoxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <qtws/Conversions.h>

namespace qtdialogs {
namespace {

struct ButtonLook {
    vcl::MsgDlgBtn button;
    const char* text;
    QMessageBox::ButtonRole role;
};

// In the order the platform lays them out.
constexpr ButtonLook buttonLooks[] = {
    {vcl::MsgDlgBtn::Yes, "&Sim", QMessageBox::YesRole},
    {vcl::MsgDlgBtn::No, "&Não", QMessageBox::NoRole},
    {vcl::MsgDlgBtn::OK, "OK", QMessageBox::AcceptRole},
    {vcl::MsgDlgBtn::Cancel, "Cancelar", QMessageBox::RejectRole},
    {vcl::MsgDlgBtn::Abort, "&Anular", QMessageBox::DestructiveRole},
    {vcl::MsgDlgBtn::Retry, "&Repetir", QMessageBox::AcceptRole},
    {vcl::MsgDlgBtn::Ignore, "&Ignorar", QMessageBox::AcceptRole},
    {vcl::MsgDlgBtn::All, "&Todos", QMessageBox::YesRole},
    {vcl::MsgDlgBtn::NoToAll, "Nã&o para todos", QMessageBox::NoRole},
    {vcl::MsgDlgBtn::YesToAll, "Sim para t&odos", QMessageBox::YesRole},
    {vcl::MsgDlgBtn::Help, "Aj&uda", QMessageBox::HelpRole},
};

QMessageBox::Icon iconOf(vcl::MsgDlgType type) {
    switch (type) {
        case vcl::MsgDlgType::Warning: return QMessageBox::Warning;
        case vcl::MsgDlgType::Error: return QMessageBox::Critical;
        case vcl::MsgDlgType::Information: return QMessageBox::Information;
        case vcl::MsgDlgType::Confirmation: return QMessageBox::Question;
        case vcl::MsgDlgType::Custom: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QString defaultCaption(vcl::MsgDlgType type) {
    switch (type) {
        case vcl::MsgDlgType::Warning: return QStringLiteral("Aviso");
        case vcl::MsgDlgType::Error: return QStringLiteral("Erro");
        case vcl::MsgDlgType::Information: return QStringLiteral("Informação");
        case vcl::MsgDlgType::Confirmation: return QStringLiteral("Confirmação");
        case vcl::MsgDlgType::Custom: break;
    }
    return QString();
}

QMessageBox* makeMessageBox(const vcl::MessageRequest& request, QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setIcon(iconOf(request.type));
    box->setWindowTitle(request.caption.empty() ? defaultCaption(request.type) : qtws::toQString(request.caption));
    box->setText(qtws::toQString(request.text));
    box->setTextFormat(Qt::PlainText);
    const vcl::MsgDlgButtons buttons = request.buttons.empty() ? vcl::MsgDlgButtons{vcl::MsgDlgBtn::OK} : request.buttons;
    QPushButton* first = nullptr;
    for (const ButtonLook& look : buttonLooks) {
        if (!buttons.count(look.button)) continue;
        QPushButton* button = box->addButton(QString::fromUtf8(look.text), look.role);
        button->setProperty("modalResult", vcl::modalResultOf(look.button));
        if (!first) first = button;
        if (look.button == vcl::MsgDlgBtn::Cancel || look.button == vcl::MsgDlgBtn::No) box->setEscapeButton(button);
    }
    box->setDefaultButton(first);
    return box;
}

vcl::ModalResult runMessageBox(QMessageBox& box) {
    box.exec();
    QAbstractButton* pressed = box.clickedButton();
    if (!pressed) return vcl::mrCancel;
    return pressed->property("modalResult").toInt();
}

}  // namespace qtdialogs
