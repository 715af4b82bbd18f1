#pragma once

// The composed frames of a timeline as the real engine renders them, and
// how far two of them differ.
#include <interface/Composition/SnapshotConsumer.h>
#include <interface/Types/Image.h>

#include <QtCore/QRect>
#include <QtGui/QImage>

#include <cmath>

namespace SceneEditorTests {

// The peak signal-to-noise ratio of the RGB of two pictures over `area` in
// dB; 1000 when equal there.
inline double psnr(const QImage& a, const QImage& b, const QRect& area) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    long long count = 0;
    for (int row = area.top(); row <= area.bottom(); ++row)
        for (int col = area.left(); col <= area.right(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += d * d;
            count += 3;
        }
    const double mse = count ? sum / count : 0;
    return mse == 0 ? 1000 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Over the whole pictures; 0 when their sizes differ.
inline double psnr(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 0;
    return psnr(a, b, a.rect());
}

// The composed frame of a video, as the export would show it.
class Frames : public Composition::SnapshotConsumer {
public:
    Frames() : PubSub::Agent("Frames") {}
    QImage at(const Media::Video* video, long long time) {
        const auto image = requestSnapshot(video, time, Composition::CompositionSnapshotRequest::Level(0), {});
        return image ? QImage(*image) : QImage();
    }
};

}  // namespace SceneEditorTests
