#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace masters {

// Gives a window built from its layout a size of its own, once, as the screen fits it (at most
// two thirds of the screen, never below what its fields need). A window without a size of its own
// is fitted to its contents again at every show, so it changed width after being hidden for
// another window or with the state it opened in (lists filled, fields locked).
inline void fixWindowSize(QWidget* window)
{
    QSize size = window->sizeHint();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QSize area = screen->availableGeometry().size();
        size = size.boundedTo(QSize(area.width() * 2 / 3, area.height() * 2 / 3));
    }
    window->resize(size.expandedTo(window->minimumSizeHint()));
}

} // namespace masters
