#include "logic/Transition/PresetPreview.h"

#include "logic/Effect/PresetPreview.h"
#include "logic/Transition/SettingsRequester.h"

#include <interface/Transition/Object.h>
#include <media/ImageUtils.h>

#include <engine/IDataVideo.h>
#include <engine/Settings.h>
#include <engine/compose/IEffectLayers.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/TimeToProgress.h>

#include <QPixmap>

#include <boost/pointer_cast.hpp>

#include <glog/logging.h>

#include <algorithm>
#include <exception>

namespace Transition {

namespace {

// The transition runs over one second; the preview is its middle.
constexpr long long kEnd = 1000000;
constexpr long long kFrame = 40000;
// The widest spread of grey levels of a picture that shows nothing.
constexpr int kFlat = 8;

boost::intrusive_ptr<Korvel::Proc::IDataVideo> frameOf(const QImage& picture) {
    return Korvel::Util::ImageUtils::PixmapToFrame(QPixmap::fromImage(picture),
                                                   Korvel::Core::CoreManager::Instance().GetDataVideoFFFactory());
}

// Whether the picture is one colour, give or take a few levels.
bool isFlat(const QImage& picture) {
    int lowest = 255, highest = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int grey = qGray(picture.pixel(x, y));
            lowest = std::min(lowest, grey);
            highest = std::max(highest, grey);
        }
    return highest - lowest <= kFlat;
}

}  // namespace

QImage PresetPreview::from() { return Effect::PresetPreview::samplePicture(); }

QImage PresetPreview::to() {
    return Effect::PresetPreview::samplePicture().mirrored(true, false).rgbSwapped();
}

QImage PresetPreview::preview(const Object& preset) {
    const SettingsRequester requester(&preset);
    if (!requester.settings())
        return {};
    try {
        using namespace Korvel::Proc;
        auto effect = boost::dynamic_pointer_cast<IEffectVideoLayers>(
            Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
                requester.settings()->GetClassId(), ImplNames::DEFAULT));
        if (!effect)
            return {};
        effect->SetSettings(*requester.settings());
        effect->SetTimeToProgress(TimeToProgress(0, kEnd, &TimeToProgress::Linear));
        const auto at = [&effect](long long time) {
            const auto drawn = effect->ProcessLayers({frameOf(from()), frameOf(to())}, time, kFrame);
            return drawn ? Korvel::Util::ImageUtils::FrameToImage(*drawn) : QImage();
        };
        const QImage halfway = at(kEnd / 2);
        return halfway.isNull() || !isFlat(halfway) ? halfway : at(kEnd / 4);
    } catch (const std::exception& error) {
        LOG(WARNING) << "No preview of transition preset " << preset.tag << ": " << error.what();
        return {};
    }
}

}  // namespace Transition
