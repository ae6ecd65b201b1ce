#pragma once
// Whether a row of tabs shows every caption whole, as the style draws it: centred in the tab's
// text area, which is the tab less the style's spacing.
#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionTab>

#include "qtws/TabRows.h"

inline void expectWholeCaptions(const qtws::TabRows& tabs) {
    for (int i = 0; i < tabs.count(); ++i) {
        QStyleOptionTab option;
        option.initFrom(&tabs);
        option.rect = tabs.tabRect(i);
        option.text = tabs.tabText(i);
        option.shape = QTabBar::RoundedNorth;
        const QRect text = tabs.style()->subElementRect(QStyle::SE_TabBarTabText, &option, &tabs);
        EXPECT_GE(text.width(), tabs.fontMetrics().horizontalAdvance(tabs.tabText(i))) << tabs.tabText(i).toStdString();
    }
}
