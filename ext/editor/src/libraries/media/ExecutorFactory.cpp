#include "media/ExecutorFactory.h"

#include "media/AudioDecoderImpl.h"
#include "media/FileParserImpl.h"
#include "media/VideoDecoderImpl.h"

#include <engine/core/CoreManager.h>

namespace Core {

Media::FileParser* ExecutorFactory::CreateFileParser(const Types::String& path) {
    return new FileParserImpl(path, Korvel::Core::CoreManager::Instance());
}

Media::VideoDecoder* ExecutorFactory::CreateVideoDecoder(const Types::String& path, int trackIndex,
                                                         const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& decoded,
                                                         const std::set<long long>& positions, long long length) {
    return new VideoDecoderImpl(path, trackIndex, decoded, positions, Korvel::Core::CoreManager::Instance(), length);
}

Media::AudioDecoder* ExecutorFactory::CreateAudioDecoder(const Types::String& path, int trackIndex,
                                                         const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& decoded,
                                                         long long length, bool withPreview) {
    return new AudioDecoderImpl(path, trackIndex, decoded, Korvel::Core::CoreManager::Instance(), length, withPreview);
}

}  // namespace Core
