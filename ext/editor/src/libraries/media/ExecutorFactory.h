#pragma once

#include <media/ICreatorAudioDecoder.h>
#include <media/ICreatorFileParser.h>
#include <media/ICreatorVideoDecoder.h>

namespace Core {

// Makes the executors of the media tasks with the process's engine core.
// Holds no state.
class ExecutorFactory : public Media::ICreatorFileParser,
                        public Media::ICreatorVideoDecoder,
                        public Media::ICreatorAudioDecoder {
public:
    Media::FileParser* CreateFileParser(const Types::String& path) override;
    Media::VideoDecoder* CreateVideoDecoder(const Types::String& path, int trackIndex,
                                            const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& decoded,
                                            const std::set<long long>& positions, long long length) override;
    Media::AudioDecoder* CreateAudioDecoder(const Types::String& path, int trackIndex,
                                            const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& decoded,
                                            long long length, bool withPreview) override;
};

}  // namespace Core
