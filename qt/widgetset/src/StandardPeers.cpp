/*
 * Registers which peer class mirrors which kind of control. WidgetSet::mirror() walks the makers
 * from the newest back and stops at the first that yields a peer, so the order of the calls
 * decides which class wins where several would fit. A peer added after this function runs takes
 * precedence over the ones here.
 */
#include "qtws/StandardPeers.h"

#include <vcl/Bevel.h>
#include <vcl/Button.h>
#include <vcl/CheckBox.h>
#include <vcl/Edit.h>
#include <vcl/Form.h>
#include <vcl/GroupBox.h>
#include <vcl/Label.h>
#include <vcl/PageControl.h>
#include <vcl/Panel.h>
#include <vcl/ScrollBox.h>
#include <vcl/SpeedButton.h>
#include <vcl/data/DBGrid.h>

#include "qtws/BevelPeer.h"
#include "qtws/ButtonPeer.h"
#include "qtws/CheckBoxPeer.h"
#include "qtws/ContainerPeer.h"
#include "qtws/EditPeer.h"
#include "qtws/FormPeer.h"
#include "qtws/GridPeer.h"
#include "qtws/GroupBoxPeer.h"
#include "qtws/LabelPeer.h"
#include "qtws/PageControlPeer.h"
#include "qtws/PanelPeer.h"
#include "qtws/ScrollBoxPeer.h"
#include "qtws/WidgetSet.h"

namespace qtws {

void addStandardPeers(WidgetSet& set) {
    // Most general first: the newest maker is tried first.
    set.addPeer<vcl::WinControl, ContainerPeer>();
    set.addPeer<vcl::Label, LabelPeer>();
    set.addPeer<vcl::Bevel, BevelPeer>();
    set.addPeer<vcl::Panel, PanelPeer>();
    set.addPeer<vcl::GroupBox, GroupBoxPeer>();
    set.addPeer<vcl::ScrollBox, ScrollBoxPeer>();
    set.addPeer<vcl::Edit, EditPeer>();
    set.addPeer<vcl::CheckBox, CheckBoxPeer>();
    set.addPeer<vcl::Button, ButtonPeer>();
    // Speed buttons share the peer class of ordinary buttons.
    set.addPeer<vcl::SpeedButton, ButtonPeer>();
    set.addPeer<vcl::PageControl, PageControlPeer>();
    set.addPeer<vcl::TabSheet, TabSheetPeer>();
    set.addPeer<vcl::DBGrid, GridPeer>();
    set.addPeer<vcl::Form, FormPeer>();
}

}  // namespace qtws
