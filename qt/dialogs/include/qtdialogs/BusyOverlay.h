#pragma once
// The busy animation: a veil over a window with a moving bar and a caption, shown while the user
// interface thread waits for the server. It is painted at once, as the event loop does not run
// until the wait is over.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace qtdialogs {

class BusyOverlay : public QWidget {
public:
    // Kind 1 is saving, any other kind reading; an empty caption says which.
    BusyOverlay(QWidget* over, int kind, const QString& caption);

    QString caption() const;
    int kind() const { return kind_; }
    // Shown again over the same window (nested): the newest kind and caption are shown.
    void restart(int kind, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void present();

    int kind_;
    QLabel* caption_;
    QProgressBar* bar_;
};

}  // namespace qtdialogs
