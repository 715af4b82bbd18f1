#pragma once

// The composed frames of a timeline as the real engine renders them, and
// how far two of them differ.
#include <interface/Composition/SnapshotConsumer.h>
#include <interface/Types/Image.h>

#include <EventLoop.h>

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QImage>

#include <chrono>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace SceneEditorTests {

// The peak signal-to-noise ratio of the RGB of two pictures at `points` in
// dB; 1000 when equal there.
inline double psnr(const QImage& a, const QImage& b, const std::vector<QPoint>& points) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    long long count = 0;
    for (const QPoint& point : points) {
        const QRgb p = x.pixel(point);
        const QRgb q = y.pixel(point);
        for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
            sum += d * d;
        count += 3;
    }
    const double mse = count ? sum / count : 0;
    return mse == 0 ? 1000 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The same over `area`.
inline double psnr(const QImage& a, const QImage& b, const QRect& area) {
    std::vector<QPoint> points;
    for (int row = area.top(); row <= area.bottom(); ++row)
        for (int col = area.left(); col <= area.right(); ++col)
            points.emplace_back(col, row);
    return psnr(a, b, points);
}

// Over the whole pictures; 0 when their sizes differ.
inline double psnr(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 0;
    return psnr(a, b, a.rect());
}

// The composed frame of a video, as the export would show it, and the frame
// of one clip.
class Frames : public Composition::SnapshotConsumer {
public:
    Frames() : PubSub::Agent("Frames") {}
    QImage at(const Media::Video* video, long long time) {
        // Levels past the engine's stages read its whole output.
        const auto image = requestSnapshot(video, time, Composition::CompositionSnapshotRequest::Level(3), {});
        return image ? QImage(*image) : QImage();
    }
    // The composed frame once `ready` holds for it, or the last one made
    // within ten seconds (null when none was).
    QImage when(const Media::Video* video, long long time, const std::function<bool(const QImage&)>& ready) {
        QImage image;
        TestSupport::waitUntil(
            [&] {
                image = at(video, time);
                return !image.isNull() && ready(image);
            },
            std::chrono::seconds(10));
        return image;
    }
    // The first composed frame made.
    QImage first(const Media::Video* video, long long time) {
        return when(video, time, [](const QImage&) { return true; });
    }
    // The frame of the clip's range alone at `time` from the clip's start,
    // at the clip's own size, without the effects of the excluded kinds.
    QImage clipAt(const Composition::Range* range, long long time, const std::set<std::string>& excluded) {
        const auto image = requestSnapshot(range, time, false, excluded, {},
                                           Composition::RangeSnapshotRequest::TransformationLevel(0));
        return image ? QImage(*image) : QImage();
    }
};

}  // namespace SceneEditorTests
