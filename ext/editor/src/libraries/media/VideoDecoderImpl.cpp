#include "media/VideoDecoderImpl.h"

#include "media/DecodedStreams.h"
#include "media/Orientation.h"

#include <interface/Types/String.h>

#include <engine/ICodecFactory.h>
#include <engine/IFilterFactory.h>
#include <engine/IMediaSource.h>
#include <engine/OpenSource.h>
#include <engine/core/CoreManager.h>
#include <engine/effects/IEffectFactory.h>
#include <engine/effects/IFilterEffectHost.h>
#include <engine/effects/IResize.h>
#include <engine/effects/SettingsEffectFlip.h>
#include <engine/effects/SettingsEffectHost.h>
#include <engine/effects/SettingsEffectTranspose.h>
#include <engine/effects/SettingsStreamOneFrame.h>
#include <engine/effects/StreamOneFrameVideo.h>

#include <basekit/ioPath.h>

#include <glog/logging.h>

#include <algorithm>
#include <exception>

namespace Core {

namespace {

using Korvel::Proc::ImplNames::DEFAULT;

constexpr int previewSide = 110;
// Larger frames are first shrunk to this, then to the preview.
constexpr int largestSide = 4096;

Korvel::Proc::SettingsResizer previewResizer(int side) {
    Korvel::Proc::SettingsResizer settings;
    settings.resizeKind = Korvel::Proc::SettingsResizer::KIND_FIT;
    settings.fitMode = Korvel::Proc::SettingsResizer::FIT_INSIDE;
    settings.frameInfo.width = side;
    settings.frameInfo.height = side;
    settings.frameInfo.aspectNum = 1;
    settings.frameInfo.aspectDen = 1;
    settings.scalingMethod = Korvel::Proc::SettingsResizer::SCALE_BEST;
    return settings;
}

// The turn and mirror that bring a picture of EXIF orientation `code`
// upright; the mirror applies first.
struct Reorientation {
    Korvel::Proc::SettingsEffectTranspose rotation;
    bool horizontal = false;
    bool vertical = false;
};

Reorientation reorientationOf(int code) {
    Reorientation r;
    switch (code) {
    case 2:
        r.horizontal = true;
        break;
    case 3:
        r.rotation.AddAngle90();
        r.rotation.AddAngle90();
        break;
    case 4:
        r.vertical = true;
        break;
    case 5:
        r.rotation.AddAngle90();
        r.vertical = true;
        break;
    case 6:
        r.rotation.AddAngle90();
        break;
    case 7:
        r.rotation.SubAngle90();
        r.vertical = true;
        break;
    case 8:
        r.rotation.SubAngle90();
        break;
    default:
        break;
    }
    return r;
}

}  // namespace

VideoDecoderImpl::VideoDecoderImpl(const Types::String& path, int trackIndex,
                                   const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& decoded,
                                   const std::set<long long>& positions, Korvel::Core::CoreManager& coreManager,
                                   long long length)
    : path(path),
      trackIndex(trackIndex),
      positions(positions),
      decoded(decoded),
      coreManager(coreManager),
      length(length) {}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> VideoDecoderImpl::streamPreview(long long position) const {
    const auto found = previews.find(position);
    return found == previews.end() ? nullptr : found->second;
}

void VideoDecoderImpl::execute() {
    previews.clear();
    for (const long long p : positions)
        previews[p] = nullptr;
    if (!decoded) {
        try {
            decode();
        } catch (const std::exception& e) {
            decoded = nullptr;
            LOG(WARNING) << "Can not decode video track " << trackIndex << " of \"" << path.toStdString()
                         << "\": " << e.what();
        }
    }
    if (decoded && !positions.empty()) {
        try {
            extractPreviews();
        } catch (const std::exception& e) {
            LOG(WARNING) << "Can not extract previews of \"" << path.toStdString() << "\": " << e.what();
        }
    }
    if (decoded)
        decoded->ReleaseInternalData();
}

void VideoDecoderImpl::decode() {
    const auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path.toUtf8().toStdString()));
    Korvel::Proc::IFilterFactory& filters = *coreManager.GetFilterFactory();
    auto stream = coreManager.GetCodecFactory()->CreateVideoDecoder(source->GetStream(trackIndex));
    if (!stream)
        return;
    const bool still = isStillImage(stream);
    const int orientation =
        still ? imageOrientation(Types::String(path), stream->GetFormatCodec()) : videoOrientation(stream);
    stream = prepareDecodedVideo(filters, stream, length);
    if (!stream)
        return;
    decoded = stream;

    auto host = boost::dynamic_pointer_cast<Korvel::Proc::IFilterEffectHostVideo>(
        filters.CreateFilter(decoded, Korvel::Proc::SettingsEffectHost(), DEFAULT));
    if (!host)
        throw std::runtime_error("No effect host for video");
    const Reorientation turn = reorientationOf(orientation);
    const auto effects = coreManager.GetEffectFactory();
    const auto addEffect = [&](const Korvel::Proc::Settings& settings) {
        auto effect = effects->CreateVideoEffect(settings.GetClassId(), DEFAULT);
        if (!effect)
            throw std::runtime_error(std::string("No video effect ") + settings.GetClassId());
        effect->SetSettings(settings);
        host->AddEffect(effect);
        decoded = host;
    };
    if (turn.horizontal || turn.vertical)
        addEffect(Korvel::Proc::SettingsEffectFlip(turn.horizontal, turn.vertical));
    if (turn.rotation.angle != 0)
        addEffect(turn.rotation);
}

void VideoDecoderImpl::extractPreviews() {
    const Korvel::Proc::SettingsResizer preview = previewResizer(previewSide);
    const Korvel::Proc::SettingsResizer shrink = previewResizer(largestSide);
    auto resize = coreManager.GetEffectFactory()->CreateVideoEffect(Korvel::Proc::IResize::CLASS_ID, DEFAULT);
    if (!resize)
        throw std::runtime_error("No resize effect");
    resize->SetSettings(preview);
    const Korvel::Proc::SettingsStreamOneFrame oneFrame(1);
    const bool still = isStillImage(decoded);

    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stillPreview;
    for (const long long p : positions) {
        if (still && stillPreview) {
            previews[p] = stillPreview;
            continue;
        }
        decoded->RequestSeek(still ? 0 : p * 1000, nullptr);
        decoded->DoSeek();
        auto frame = decoded->Read();
        if (!frame) {
            LOG(ERROR) << "Can not read frame for preview stream at position " << p;
            continue;
        }
        const Korvel::Conf::FrameInfo info = frame->GetFrameInfo();
        if (std::max(info.width, info.height) > static_cast<std::uint32_t>(largestSide)) {
            resize->SetSettings(shrink);
            resize->Process(frame);
            resize->SetSettings(preview);
        }
        resize->Process(frame);
        auto stream = Korvel::Proc::StreamOneFrameVideo::Create(frame);
        stream->SetSettings(oneFrame);
        previews[p] = stream;
        if (still)
            stillPreview = stream;
    }
}

}  // namespace Core
