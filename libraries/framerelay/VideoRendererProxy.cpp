#include "framerelay/VideoRendererProxy.h"

#include <playbackcore/IPlayerControl.h>

#include <engine/PixFmt.h>
#include <engine/effects/FrameUploader.h>
#include <engine/frames/BgraConverter.h>
#include <engine/frames/DataVideoFF.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <mutex>

namespace Korvel::Player {

namespace {

QImage imageOf(const Proc::IDataVideo& frame) {
    const Conf::FrameInfo info = frame.GetFrameInfo();
    return QImage(frame.GetData(0), static_cast<int>(info.width), static_cast<int>(info.height), frame.GetStride(0),
                  QImage::Format_ARGB32);
}

}  // namespace

struct VideoRendererProxy::Impl {
    std::recursive_mutex lock;
    int frameOffset = 0;
    SlideState slideState = SlideIdle;
    boost::intrusive_ptr<Proc::IDataVideo> current;
    boost::intrusive_ptr<Proc::IDataVideo> neighbour;
    boost::intrusive_ptr<IVideoRenderer> target;
    boost::intrusive_ptr<IPlayerControl> control;
    FF::BgraConverter converter{1};
    FF::FrameUploader uploader;

    // `frame` in 32-bit BGRA at `width` by `height` (the picture's top left
    // corner kept, the rest transparent black).
    QImage bgra(const Proc::IDataVideo& frame) {
        const Conf::FrameInfo info = frame.GetFrameInfo();
        QImage image(static_cast<int>(info.width), static_cast<int>(info.height), QImage::Format_ARGB32);
        if (frame.GetPixelFormat() == PF_ARGB32)
            return imageOf(frame).copy();
        converter.Convert(frame, image.bits(), image.bytesPerLine());
        return image;
    }

    // The frame to show: current slid by `offset` over the neighbour, with
    // grey bars at its edges; current itself without an offset.
    boost::intrusive_ptr<Proc::IDataVideo> merge(int offset) {
        if (offset == 0 || !current)
            return current;
        const Conf::FrameInfo info = current->GetFrameInfo();
        const int w = static_cast<int>(info.width);
        const int h = static_cast<int>(info.height);
        boost::intrusive_ptr<Proc::IDataVideo> merged = Proc::DataVideoFF::Create(PF_ARGB32, info);
        QImage canvas = imageOf(*merged);
        canvas.fill(QColor(0, 0, 0, 0));
        QPainter painter(&canvas);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (neighbour)
            painter.drawImage(0, 0, bgra(*neighbour));
        painter.drawImage(offset, 0, bgra(*current));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(128, 128, 128, 255));
        painter.drawRect(QRect(QPoint(offset - 2, 0), QPoint(offset - 1, h - 1)));
        painter.drawRect(QRect(QPoint(w + offset, 0), QPoint(w + offset + 1, h - 1)));
        painter.end();
        return merged;
    }

    void show(boost::intrusive_ptr<Proc::IDataVideo> frame) {
        uploader.Process(frame);
        target->DisplayImage(std::move(frame));
    }

    void step(bool next, int times) {
        for (int i = 0; i < times; ++i)
            next ? control->GoToNextFrame() : control->GoToPrevFrame();
    }
};

VideoRendererProxy::VideoRendererProxy(boost::intrusive_ptr<IVideoRenderer> target,
                                       boost::intrusive_ptr<IPlayerControl> control)
    : d(std::make_unique<Impl>()) {
    d->target = std::move(target);
    d->control = std::move(control);
}

VideoRendererProxy::~VideoRendererProxy() = default;

VideoRendererProxy::SlideState VideoRendererProxy::slideState() const {
    std::lock_guard<std::recursive_mutex> lock(d->lock);
    return d->slideState;
}

void VideoRendererProxy::DisplayImage(boost::intrusive_ptr<Proc::IDataVideo> frame) {
    std::lock_guard<std::recursive_mutex> lock(d->lock);
    switch (d->slideState) {
    case SlideIdle:
        d->current = std::move(frame);
        d->neighbour.reset();
        break;
    case SlidePrevRequested:
    case SlidePrevShown:
        d->neighbour = std::move(frame);
        d->slideState = SlidePrevShown;
        break;
    case SlideNextRequested:
    case SlideNextShown:
        d->neighbour = std::move(frame);
        d->slideState = SlideNextShown;
        break;
    }
    d->show(d->merge(d->frameOffset));
}

void VideoRendererProxy::DisplayOverlayImage(boost::intrusive_ptr<Proc::IDataVideo> image, AlignmentFlag alignment) {
    boost::intrusive_ptr<IVideoRenderer> target;
    {
        std::lock_guard<std::recursive_mutex> lock(d->lock);
        target = d->target;
    }
    target->DisplayOverlayImage(std::move(image), alignment);
}

void VideoRendererProxy::PrepareForRender(unsigned int, unsigned int) {}

void VideoRendererProxy::SetFrameOffset(int offset) {
    std::lock_guard<std::recursive_mutex> lock(d->lock);
    const bool next = d->slideState == SlideNextRequested || d->slideState == SlideNextShown;
    const bool prev = d->slideState == SlidePrevRequested || d->slideState == SlidePrevShown;
    if (offset < 0 && !next) {
        d->neighbour.reset();
        d->slideState = SlideNextRequested;
        d->step(true, prev ? 2 : 1);
    } else if (offset > 0 && !prev) {
        d->neighbour.reset();
        d->slideState = SlidePrevRequested;
        d->step(false, next ? 2 : 1);
    } else if (offset == 0 && (next || prev)) {
        d->neighbour.reset();
        d->slideState = SlideIdle;
        d->step(prev, 1);
    }
    d->frameOffset = offset;
    d->show(d->merge(offset));
}

void VideoRendererProxy::FinishFrameOffset() {
    std::lock_guard<std::recursive_mutex> lock(d->lock);
    if (d->current) {
        const int w = static_cast<int>(d->current->GetFrameInfo().width);
        const bool prev = d->slideState == SlidePrevRequested || d->slideState == SlidePrevShown;
        const bool next = d->slideState == SlideNextRequested || d->slideState == SlideNextShown;
        if ((prev && d->frameOffset < w / 4) || (next && d->frameOffset > w / -4))
            d->step(prev, 1);
        else if (prev || next)
            d->current = d->neighbour;
    }
    d->neighbour.reset();
    d->frameOffset = 0;
    d->slideState = SlideIdle;
    d->show(d->current);
}

}  // namespace Korvel::Player
