#pragma once
// Acts on the next modal window once it is shown and active, as a user first sees it: tests answer
// the real Qt dialogs this way. The platform activates a window after showing it, and only then
// does the window give its first field the focus, so keys sent earlier would reach no field. The
// wait ends with the test that started it, so an answer never reaches into the next test.
#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

// Counts the tests that ended; the test main advances it.
inline int& endedTests() {
    static int count = 0;
    return count;
}

inline void onNextModal(std::function<void(QWidget*)> act, int attemptsLeft = 200, int test = endedTests()) {
    QTimer::singleShot(10, [act = std::move(act), attemptsLeft, test]() mutable {
        if (test != endedTests()) return;
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal->isVisible() && modal->isActiveWindow()) {
            act(modal);
            return;
        }
        if (attemptsLeft > 0) onNextModal(std::move(act), attemptsLeft - 1, test);
    });
}
