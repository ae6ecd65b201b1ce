#pragma once
// Keys and clicks as the platform delivers them: to the top-level window, which hands keys to
// its focus widget and clicks to the widget under the pointer.
#include <QTest>
#include <QWidget>
#include <QWindow>

inline QWindow* topLevelOf(QWidget* widget) { return widget->window()->windowHandle(); }

inline void platformKey(QWidget* inWindow, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(topLevelOf(inWindow), key, modifiers);
}

inline void platformType(QWidget* inWindow, const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(topLevelOf(inWindow), *c);
}

// A click (or double click) at a point of a widget of the window.
inline void platformClick(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(topLevelOf(widget), Qt::LeftButton, modifiers, widget->mapTo(widget->window(), at));
}

inline void platformDoubleClick(QWidget* widget, QPoint at) {
    QTest::mouseDClick(topLevelOf(widget), Qt::LeftButton, {}, widget->mapTo(widget->window(), at));
}
