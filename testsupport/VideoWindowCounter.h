#pragma once

#include "CounterClip.h"

#include <glvideoview/VideoPlaybackOpenglWindow.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

// The player's OpenGL window among the application's windows, and the
// counter of a CounterClip frame it draws.
namespace Korvel::Test {

inline Player::VideoPlaybackOpenglWindow* FindVideoWindow() {
    for (QWindow* candidate : QGuiApplication::allWindows())
        if (auto* found = dynamic_cast<Player::VideoPlaybackOpenglWindow*>(candidate))
            return found;
    return nullptr;
}

// The number the window draws now, drawing it again; -1 without a window
// or while it shows no counter.
inline int CounterDrawn(Player::VideoPlaybackOpenglWindow* window) {
    return window ? CounterInPicture(window->grabImage(), window->imageRect()) : -1;
}

}  // namespace Korvel::Test
