#include "logic/Effect/PresetPreview.h"

#include "logic/Effect/SettingsRequester.h"

#include <interface/Effect/Object.h>
#include <media/ImageUtils.h>

#include <engine/IDataVideo.h>
#include <engine/IDataVideoFactory.h>
#include <engine/PixFmt.h>
#include <engine/Settings.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <glog/logging.h>

#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

namespace Effect {

namespace {

// The engine frame of a picture, at one second.
boost::intrusive_ptr<Korvel::Proc::IDataVideo> frameOf(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const Korvel::Conf::FrameInfo info{static_cast<std::uint32_t>(image.width()),
                                       static_cast<std::uint32_t>(image.height()), 1, 1};
    auto frame = Korvel::Core::CoreManager::Instance().GetDataVideoFFFactory()->Create(Korvel::PF_ARGB32, info);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame->GetData(0) + static_cast<std::ptrdiff_t>(y) * frame->GetStride(0), image.constScanLine(y),
                    static_cast<std::size_t>(image.width()) * 4);
    return frame->RetimedCopy(1000000, 40000);
}

// Previews are made at four times their size, so that effects whose sizes
// go by the frame's (a one-pixel erosion, fine stripes) still show.
constexpr int SCALE = 4;

QImage shrunk(const QImage& picture) {
    return picture.scaled(PresetPreview::WIDTH, PresetPreview::HEIGHT, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// The landscape at `SCALE` times the preview size.
QImage largeSample() {
    constexpr int WIDTH = PresetPreview::WIDTH * SCALE, HEIGHT = PresetPreview::HEIGHT * SCALE;
    QImage picture(WIDTH, HEIGHT, QImage::Format_ARGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, HEIGHT * 0.6);
    sky.setColorAt(0, QColor(40, 110, 200));
    sky.setColorAt(1, QColor(250, 200, 140));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 230, 90));
    painter.drawEllipse(QPointF(WIDTH * 0.72, HEIGHT * 0.3), HEIGHT * 0.13, HEIGHT * 0.13);
    QPainterPath far;
    far.moveTo(0, HEIGHT * 0.62);
    far.cubicTo(WIDTH * 0.3, HEIGHT * 0.35, WIDTH * 0.5, HEIGHT * 0.7, WIDTH, HEIGHT * 0.5);
    far.lineTo(WIDTH, HEIGHT);
    far.lineTo(0, HEIGHT);
    painter.setBrush(QColor(70, 120, 90));
    painter.drawPath(far);
    QPainterPath near;
    near.moveTo(0, HEIGHT * 0.85);
    near.cubicTo(WIDTH * 0.4, HEIGHT * 0.6, WIDTH * 0.7, HEIGHT * 0.95, WIDTH, HEIGHT * 0.75);
    near.lineTo(WIDTH, HEIGHT);
    near.lineTo(0, HEIGHT);
    painter.setBrush(QColor(40, 150, 60));
    painter.drawPath(near);
    // A red house with a white door, for sharp edges and strong colours.
    painter.setBrush(QColor(200, 40, 40));
    painter.drawRect(QRectF(WIDTH * 0.18, HEIGHT * 0.6, WIDTH * 0.14, HEIGHT * 0.2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(WIDTH * 0.23, HEIGHT * 0.7, WIDTH * 0.04, HEIGHT * 0.1));
    return picture;
}

}  // namespace

QImage PresetPreview::samplePicture() { return shrunk(largeSample()); }

QImage PresetPreview::video(const Object& preset) {
    const QImage sample = largeSample();
    const SettingsRequester requester(&preset, Korvel::Conf::FrameInfo{WIDTH * SCALE, HEIGHT * SCALE, 1, 1});
    if (!requester.settings())
        return shrunk(sample);
    try {
        auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
            requester.settings()->GetClassId(), requester.implementation());
        if (!effect)
            return shrunk(sample);
        effect->SetSettings(*requester.settings());
        auto frame = frameOf(sample);
        effect->Process(frame);
        return shrunk(Korvel::Util::ImageUtils::FrameToImage(*frame));
    } catch (const std::exception& error) {
        LOG(WARNING) << "The preview of effect preset " << preset.tag
                     << " shows the picture unchanged: " << error.what();
        return shrunk(sample);
    }
}

QImage PresetPreview::audio(const Object& preset) {
    QImage picture(WIDTH, HEIGHT, QImage::Format_ARGB32);
    picture.fill(QColor(30, 34, 48));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each preset id its own wave: two partials and an envelope from its hash.
    const std::size_t hash = std::hash<std::string>()(preset.tag);
    const double first = 2 + hash % 5, second = 7 + (hash >> 8) % 11, mix = ((hash >> 16) % 100) / 200.0;
    QPainterPath wave;
    for (int x = 0; x <= WIDTH; ++x) {
        const double t = static_cast<double>(x) / WIDTH;
        const double envelope = std::sin(M_PI * t);
        const double value =
            envelope * ((1 - mix) * std::sin(2 * M_PI * first * t) + mix * std::sin(2 * M_PI * second * t));
        const QPointF point(x, HEIGHT / 2.0 - value * HEIGHT * 0.38);
        if (x == 0)
            wave.moveTo(point);
        else
            wave.lineTo(point);
    }
    painter.setPen(QPen(QColor(90, 200, 240), 2.5));
    painter.drawPath(wave);
    return picture;
}

}  // namespace Effect
