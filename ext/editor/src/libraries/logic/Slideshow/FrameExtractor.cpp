#include "logic/Slideshow/FrameExtractor.h"

#include <media/FrameToImage.h>

#include <interface/Types/Image.h>

#include <engine/IDataVideo.h>
#include <engine/IStreamVideo.h>
#include <engine/Settings.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IEffectVideo.h>
#include <engine/effects/SettingsEffectTranspose.h>
#include <engine/effects/SettingsResizer.h>

#include <glog/logging.h>

#include <QtGui/QColor>

namespace Slideshow {

namespace {

using namespace Korvel::Proc;

// Applies one engine effect of the settings' class to the frame.
void apply(const Settings& settings, boost::intrusive_ptr<IDataVideo>& frame) {
    auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(settings.GetClassId(),
                                                                                           ImplNames::FFMPEG);
    if (!effect)
        throw std::runtime_error(std::string("No video effect ") + settings.GetClassId());
    effect->SetSettings(settings);
    effect->Process(frame);
}

SettingsResizer resizer(int width, int height, int fitMode, int scaling) {
    return SettingsResizer(Korvel::Conf::FrameInfo{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                                                   1, 1},
                           SettingsResizer::KIND_FIT, fitMode, scaling);
}

}  // namespace

FrameExtractor::FrameExtractor(const Media::Video* video, int angle, boost::intrusive_ptr<IStreamVideo> stream,
                               boost::intrusive_ptr<IDataVideo> frame)
    : video_(video), angle_(angle), stream_(std::move(stream)), frame_(std::move(frame)) {}

FrameExtractor::~FrameExtractor() = default;

int FrameExtractor::quarterTurns(int angle) {
    return angle <= 0 ? 0 : (angle + 89) / 90;
}

void FrameExtractor::execute(Task::Object::Reporter*) {
    boost::intrusive_ptr<IDataVideo> working;
    if (frame_) {
        // A kept frame stays as it was: the turn works on a copy.
        working = frame_->RetimedCopy(frame_->GetTime(), frame_->GetDuration());
    } else {
        if (stream_) {
            stream_->RequestSeek(0, nullptr);
            stream_->DoSeek();
            frame_ = stream_->Read();
            stream_->ReleaseInternalData();
        }
        if (!frame_) {
            LOG(ERROR) << "Can not read frame from stream to generate preview for slideshow";
            QImage black(previewWidth, previewHeight, QImage::Format_RGB32);
            black.fill(Qt::black);
            result_ = std::make_unique<Types::Image>(black);
            return;
        }
        apply(resizer(keptSide, keptSide, SettingsResizer::FIT_SHRINK, SettingsResizer::SCALE_BEST), frame_);
        working = frame_;
    }
    SettingsEffectTranspose turn;
    for (int i = quarterTurns(angle_); i > 0; --i)
        turn.AddAngle90();
    if (turn.angle != 0)
        apply(turn, working);
    apply(resizer(previewWidth, previewHeight, SettingsResizer::FIT_LETTERBOX, SettingsResizer::SCALE_DEFAULT),
          working);
    result_.reset(frameToImage(working, Qt::black));
}

}  // namespace Slideshow
