#include "logic/Composition/BrandingController.h"

#include <media/ImageUtils.h>

#include <appshell/Application.h>
#include <appshell/ILookAndFeelManager.h>

#include <engine/IFilterFactory.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/PixFmt.h>
#include <engine/Settings.h>
#include <engine/SettingsFilterDurationTrimmer.h>
#include <engine/SettingsFilterFrameRate.h>
#include <engine/core/CoreManager.h>
#include <engine/core/Property.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IFilterEffectHost.h>
#include <engine/effects/SettingsColorspaceConverter.h>
#include <engine/effects/SettingsEffectHost.h>
#include <engine/effects/SettingsEffectVideoAlphaEnvelope.h>
#include <engine/effects/SettingsResizer.h>
#include <engine/effects/StreamOneFrameVideo.h>
#include <engine/effects/TimeToProgress.h>
#include <engine/streams/FrameStretch.h>

#include <boost/pointer_cast.hpp>

// The program's own outro pictures live in the resources of this library.
static void initOutroResources() { Q_INIT_RESOURCE(branding_outro); }

using namespace Korvel::Proc;

namespace {

QPixmap currentOutro() {
    initOutroResources();
    const auto lookAndFeel = Korvel::App::Application::instance().GetLookAndFeel();
    return lookAndFeel ? QPixmap(BrandingController::outroPath(lookAndFeel->GetCurrentName())) : QPixmap();
}

boost::intrusive_ptr<IEffectVideo> videoEffect(const Settings& settings) {
    const auto effect = Korvel::Core::CoreManager::Instance().GetEffectFactory()->CreateVideoEffect(
        settings.GetClassId(), ImplNames::DEFAULT);
    effect->SetSettings(settings);
    return effect;
}

}  // namespace

BrandingController::BrandingController() : pixmap_(currentOutro()) {}

BrandingController::BrandingController(const QPixmap& pixmap) : pixmap_(pixmap) {}

QString BrandingController::outroPath(const std::string& look) {
    return QStringLiteral(":/BrandingOutro/%1/outro.png").arg(QString::fromStdString(look));
}

double BrandingController::fade(long long time, long long start, long long end) {
    const long long a = time - start;
    double x = a <= FADE_DURATION - 1 ? static_cast<double>(a) / FADE_DURATION : 1.0;
    const long long b = end - time;
    if (b <= FADE_DURATION - 1)
        x = x * static_cast<double>(b) / FADE_DURATION;
    return x;
}

boost::intrusive_ptr<IStreamVideo> BrandingController::addBranding(
    const boost::intrusive_ptr<IStreamVideo>& stream) const {
    if (pixmap_.isNull())
        return stream;
    if (!stream)
        return nullptr;
    const auto& core = Korvel::Core::CoreManager::Instance();
    IFilterFactory& filters = *core.GetFilterFactory();
    const auto format = stream->GetFormatCodec();

    const auto picture = FrameStretch::Create(
        StreamOneFrameVideo::Create(Korvel::Util::ImageUtils::PixmapToFrame(pixmap_, core.GetDataVideoFFFactory())),
        OUTRO_DURATION);
    const auto fitted =
        filters.CreateFilter(picture,
                             SettingsResizer(format->GetFrameInfo(), SettingsResizer::KIND_FIT,
                                             SettingsResizer::FIT_LETTERBOX, SettingsResizer::SCALE_DEFAULT),
                             ImplNames::DEFAULT);
    const Korvel::Core::Ratio fps = format->GetProperties()[Korvel::Conf::IFormatCodecVideo::TAG_FPS].GetRatio();
    const auto timed = filters.CreateFilter(
        fitted, SettingsFilterFrameRate(boost::rational<long long>(fps.num, fps.den)), ImplNames::DEFAULT);

    const auto effects = boost::dynamic_pointer_cast<IFilterEffectHostVideo>(
        filters.CreateFilter(timed, SettingsEffectHost(), ImplNames::DEFAULT));
    effects->AddEffect(videoEffect(SettingsColorspaceConverter(Korvel::PF_ABGR, true)));
    const auto envelope = videoEffect(SettingsEffectVideoAlphaEnvelope());
    envelope->SetTimeToProgress(TimeToProgress(0, OUTRO_DURATION, &BrandingController::fade));
    effects->AddEffect(envelope);
    // An encoder drops alpha: the faded picture goes over black, so that the
    // movie shows the fade.
    effects->AddEffect(videoEffect(SettingsColorspaceConverter(Korvel::PF_RGB24, true)));

    const auto join = filters.CreateJoinVideo(ImplNames::DEFAULT);
    join->AddInput(stream);
    join->AddInput(effects);
    return join;
}

boost::intrusive_ptr<IStreamAudio> BrandingController::addBranding(
    const boost::intrusive_ptr<IStreamAudio>& stream) const {
    if (pixmap_.isNull())
        return stream;
    if (!stream)
        return nullptr;
    SettingsFilterDurationTrimmer settings;
    settings.SetDuration(stream->GetDuration() + OUTRO_DURATION);
    return Korvel::Core::CoreManager::Instance().GetFilterFactory()->CreateFilter(stream, settings, ImplNames::DEFAULT);
}
