#pragma once
// Acts on the next modal window once it is shown: tests answer the real Qt dialogs this way.
#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

inline void onNextModal(std::function<void(QWidget*)> act, int attemptsLeft = 200) {
    QTimer::singleShot(10, [act = std::move(act), attemptsLeft]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            act(modal);
            return;
        }
        if (attemptsLeft > 0) onNextModal(std::move(act), attemptsLeft - 1);
    });
}
