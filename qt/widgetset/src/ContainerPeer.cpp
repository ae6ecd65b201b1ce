/*
 * Gives a windowed control a plain QWidget and leaves the rest to Peer.
 */
#include "qtws/ContainerPeer.h"

#include <QWidget>

#include <vcl/WinControl.h>

namespace qtws {

ContainerPeer::ContainerPeer(WidgetSet& set, vcl::WinControl& control, QWidget* parent)
    : Peer(set, control, new QWidget(parent)) {}

}  // namespace qtws
