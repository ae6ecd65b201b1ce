#pragma once
// Message boxes of the component library's types and buttons as Qt message boxes.
#include <QString>

#include <vcl/DialogService.h>

class QMessageBox;
class QWidget;

namespace qtdialogs {

// The caption shown when the request names none.
QString defaultCaption(vcl::MsgDlgType type);
// Builds the box (not shown); each button's result is kept in the button's "modalResult" property.
QMessageBox* makeMessageBox(const vcl::MessageRequest& request, QWidget* parent);
// Shows the box modally and gives the pressed button's result (Cancel's, or none, when closed).
vcl::ModalResult runMessageBox(QMessageBox& box);

}  // namespace qtdialogs
