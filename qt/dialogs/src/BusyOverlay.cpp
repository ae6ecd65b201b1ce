/*
 * Covers a window with a translucent veil holding a caption and a progress bar. The constructor
 * and restart() both end in present(), which fits, raises and paints the overlay, and an event
 * filter on the parent keeps the size in step afterwards.
 */
#include "qtdialogs/BusyOverlay.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include <qtws/Conversions.h>
#include <vcl/Texts.h>

namespace qtdialogs {
namespace {

QString shownCaption(int kind, const QString& caption) {
    // A given caption wins; otherwise kind 1 takes the saving text and any other kind the querying
    // text.
    if (!caption.isEmpty()) return caption;
    return qtws::toQString(vcl::libText(kind == 1 ? vcl::LibText::BusySaving : vcl::LibText::BusyQuerying));
}

}  // namespace

BusyOverlay::BusyOverlay(QWidget* over, int kind, const QString& caption)
    : QWidget(over), kind_(kind), caption_(new QLabel), bar_(new QProgressBar) {
    setAttribute(Qt::WA_NoSystemBackground);
    // An empty range makes Qt show a moving bar with no percentage.
    bar_->setRange(0, 0);
    bar_->setTextVisible(false);
    bar_->setFixedWidth(220);
    caption_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(caption_, 0, Qt::AlignHCenter);
    layout->addWidget(bar_, 0, Qt::AlignHCenter);
    layout->addStretch();
    over->installEventFilter(this);
    restart(kind, caption);
}

QString BusyOverlay::caption() const { return caption_->text(); }

void BusyOverlay::restart(int kind, const QString& caption) {
    kind_ = kind;
    caption_->setText(shownCaption(kind, caption));
    present();
}

void BusyOverlay::present() {
    setGeometry(parentWidget()->rect());
    raise();
    show();
    // repaint() draws at once, so the overlay appears even if the caller keeps the event loop
    // blocked.
    repaint();
}

void BusyOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255, 150));
    // At 800x600 the centre is (399, 299), so the box starts at (269, 263); a narrow overlay is
    // filled whole.
    const QRect box = rect().center().x() > 140 ? QRect(rect().center() - QPoint(130, 36), QSize(260, 72)) : rect();
    painter.fillRect(box, QColor(0xF0, 0xF0, 0xF0));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

bool BusyOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
}

}  // namespace qtdialogs
