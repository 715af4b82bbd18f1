#pragma once

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <QtGlobal>

#include <functional>
#include <vector>

namespace Import::Stock {

// A short clip drawn here, frame by frame, with an optional mono sound.
struct Clip {
    QSize size;
    int fps = 25;
    int frames = 0;
    // The picture of frame n, of `size`; transparent where nothing is drawn
    // when the clip keeps its alpha.
    std::function<QImage(int n)> picture;
    // Keeps the pictures' alpha (PNG pictures in QuickTime); otherwise
    // H.264 in MP4, with AAC for the sound.
    bool alpha = false;
    // Mono 16-bit samples at `rate`; none for a silent clip.
    std::vector<qint16> sound;
    int rate = 22050;
};

// Encodes the clip into `path` with the processing engine; false after
// logging at ERROR when it could not be written, leaving no file behind.
bool writeClip(const Clip& clip, const QString& path);

}  // namespace Import::Stock
