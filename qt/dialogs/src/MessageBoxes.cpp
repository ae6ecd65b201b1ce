/*
 * Turns a message request into a QMessageBox and the button pressed back into a modal result.
 * makeMessageBox() stores each button's result on the button as a property, and runMessageBox()
 * reads it from there, so a box passed to the second should come from the first. The button table
 * fixes texts, roles and the order of adding, whatever order the request uses.
 */
#include "qtdialogs/MessageBoxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <qtws/Conversions.h>
#include <vcl/Texts.h>

namespace qtdialogs {
namespace {

struct ButtonLook {
    vcl::MsgDlgBtn button;
    vcl::LibText text;
    QMessageBox::ButtonRole role;
};

// In the order the platform lays them out.
constexpr ButtonLook buttonLooks[] = {
    {vcl::MsgDlgBtn::Yes, vcl::LibText::ButtonYes, QMessageBox::YesRole},
    {vcl::MsgDlgBtn::No, vcl::LibText::ButtonNo, QMessageBox::NoRole},
    {vcl::MsgDlgBtn::OK, vcl::LibText::ButtonOK, QMessageBox::AcceptRole},
    {vcl::MsgDlgBtn::Cancel, vcl::LibText::ButtonCancel, QMessageBox::RejectRole},
    {vcl::MsgDlgBtn::Abort, vcl::LibText::ButtonAbort, QMessageBox::DestructiveRole},
    {vcl::MsgDlgBtn::Retry, vcl::LibText::ButtonRetry, QMessageBox::AcceptRole},
    {vcl::MsgDlgBtn::Ignore, vcl::LibText::ButtonIgnore, QMessageBox::AcceptRole},
    {vcl::MsgDlgBtn::All, vcl::LibText::ButtonAll, QMessageBox::YesRole},
    {vcl::MsgDlgBtn::NoToAll, vcl::LibText::ButtonNoToAll, QMessageBox::NoRole},
    {vcl::MsgDlgBtn::YesToAll, vcl::LibText::ButtonYesToAll, QMessageBox::YesRole},
    {vcl::MsgDlgBtn::Help, vcl::LibText::ButtonHelp, QMessageBox::HelpRole},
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

// Used when a request brings no caption of its own; Custom has no standard title and yields an
// empty string.
QString defaultCaption(vcl::MsgDlgType type) {
    switch (type) {
        case vcl::MsgDlgType::Warning: return qtws::toQString(vcl::libText(vcl::LibText::CaptionWarning));
        case vcl::MsgDlgType::Error: return qtws::toQString(vcl::libText(vcl::LibText::CaptionError));
        case vcl::MsgDlgType::Information: return qtws::toQString(vcl::libText(vcl::LibText::CaptionInformation));
        case vcl::MsgDlgType::Confirmation: return qtws::toQString(vcl::libText(vcl::LibText::CaptionConfirmation));
        case vcl::MsgDlgType::Custom: break;
    }
    return QString();
}

QMessageBox* makeMessageBox(const vcl::MessageRequest& request, QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setIcon(iconOf(request.type));
    box->setWindowTitle(request.caption.empty() ? defaultCaption(request.type) : qtws::toQString(request.caption));
    box->setText(qtws::toQString(request.text));
    // Plain text keeps Qt from reading markup in the message, so a text such as "<b>" appears
    // literally.
    box->setTextFormat(Qt::PlainText);
    // A request without buttons gets OK, so the box can be answered.
    const vcl::MsgDlgButtons buttons =
        request.buttons.empty() ? vcl::MsgDlgButtons{vcl::MsgDlgBtn::OK} : request.buttons;
    QPushButton* first = nullptr;
    for (const ButtonLook& look : buttonLooks) {
        if (!buttons.count(look.button)) continue;
        QPushButton* button = box->addButton(qtws::toQString(vcl::libText(look.text)), look.role);
        // exec() returns an opaque value for buttons added by text and role, hence the result
        // travels on the button itself.
        button->setProperty("modalResult", vcl::modalResultOf(look.button));
        if (!first) first = button;
        // The last match stays: with Yes, No and Cancel requested, No is set first and Cancel then
        // replaces it, while Yes, the first one added, becomes the default.
        if (look.button == vcl::MsgDlgBtn::Cancel || look.button == vcl::MsgDlgBtn::No) box->setEscapeButton(button);
    }
    box->setDefaultButton(first);
    return box;
}

vcl::ModalResult runMessageBox(QMessageBox& box) {
    box.exec();
    QAbstractButton* pressed = box.clickedButton();
    // No clicked button means the box ended without a choice, which counts as Cancel.
    if (!pressed) return vcl::mrCancel;
    return pressed->property("modalResult").toInt();
}

}  // namespace qtdialogs
