#include "logic/Analysis/FirstStream.h"

#include <interface/Types/String.h>

#include <engine/ICodecFactory.h>
#include <engine/IMediaSource.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/OpenSource.h>
#include <engine/core/CoreManager.h>

#include <basekit/ioPath.h>

namespace Analysis {

namespace {

template <class I, class Decode>
FirstStream<I> openFirst(const Types::String& path, Korvel::Proc::MediaType type, Decode decode) {
    FirstStream<I> result;
    result.source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path.toStdString()));
    for (int i = 0; i < result.source->GetStreamCount(); ++i) {
        const auto stream = result.source->GetStream(i);
        if (stream && stream->GetMediaType() == type) {
            result.stream = decode(*Korvel::Core::CoreManager::Instance().GetCodecFactory(), stream);
            break;
        }
    }
    return result;
}

}  // namespace

FirstStream<Korvel::Proc::IStreamAudio> openFirstAudio(const Types::String& path) {
    return openFirst<Korvel::Proc::IStreamAudio>(
        path, Korvel::Proc::MEDIA_AUDIO,
        [](Korvel::Proc::ICodecFactory& codecs, const boost::intrusive_ptr<Korvel::Proc::IStreamRaw>& raw) {
            return codecs.CreateAudioDecoder(raw);
        });
}

FirstStream<Korvel::Proc::IStreamVideo> openFirstVideo(const Types::String& path) {
    return openFirst<Korvel::Proc::IStreamVideo>(
        path, Korvel::Proc::MEDIA_VIDEO,
        [](Korvel::Proc::ICodecFactory& codecs, const boost::intrusive_ptr<Korvel::Proc::IStreamRaw>& raw) {
            return codecs.CreateVideoDecoder(raw);
        });
}

}  // namespace Analysis
