#pragma once

// The player's picture as a user sees it, and how far two pictures differ.

#include <view/Player/PlayerSceneView.h>
#include <view/Player/PlayerView.h>

#include <VideoWindowCounter.h>

#include <QtGui/QImage>

#include <algorithm>
#include <cstdlib>

namespace MainWindowTests {

// The player's picture, scaled to one size: the editing scene while it
// covers the video, else the video window's own frame; null before either
// shows one.
inline QImage PlayerPicture(const PlayerView& view) {
    PlayerSceneView* scene = view.sceneView();
    QImage whole;
    QRect picture;
    if (scene->isVisible()) {
        whole = scene->viewport()->grab().toImage();
        picture = scene->mapFromScene(scene->sceneRect()).boundingRect();
    } else if (Korvel::Player::VideoPlaybackOpenglWindow* video = Korvel::Test::FindVideoWindow()) {
        whole = video->grabImage();
        picture = video->imageRect();
    }
    if (whole.isNull() || picture.isEmpty())
        return QImage();
    return whole.copy(picture).scaled(320, 180, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The pixels that clearly differ in the two pictures; all of them when
// their sizes differ.
inline int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return std::max(a.width() * a.height(), b.width() * b.height()) + 1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            count += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 60;
        }
    return count;
}

// Few enough differing pixels for the same picture drawn again.
inline int AlikePixels(const QImage& picture) { return picture.width() * picture.height() / 200 + 1; }

}  // namespace MainWindowTests
