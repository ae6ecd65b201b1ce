#pragma once
// The host's own report designer window: the model file, the connect string the designer was
// given and its date-time, and the model's text, until the user closes it.
#include <QDialog>

#include <host/HostDisplay.h>

namespace qtdialogs {

class ReportDesignerWindow : public QDialog {
public:
    ReportDesignerWindow(const host::ReportDesign& report, QWidget* parent);
};

}  // namespace qtdialogs
