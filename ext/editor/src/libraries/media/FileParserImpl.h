#pragma once

#include <media/FileParser.h>
#include <media/Vessaro/FormatFile.h>

#include <interface/Types/String.h>

#include <utility>

namespace Korvel::Core {
class CoreManager;
}
namespace Korvel::Conf {
struct FrameInfo;
}
namespace Korvel::ClientAPI {
class IMediaSource;
}
namespace Korvel::Proc {
class ICodecFactory;
class IStreamRaw;
}

namespace Core {

// The file parser on the processing engine. It opens the file, reads the
// container's values, chooses the streams with a decoder (video before
// audio, MJPEG video last), and for each lists a track and makes its
// decoding stream: video deinterlaced and trimmed to the file's length
// unless it is a still picture, audio trimmed. Failures are collected, not
// thrown. Touches nothing but the engine, so any thread may run it.
class FileParserImpl : public Media::FileParser {
public:
    FileParserImpl(Types::String path, Korvel::Core::CoreManager& core);

    void execute() override;

    long long fileSize() const override { return size_; }
    long long fileLength() const override { return length_; }
    const std::string& fileFormat() const override { return format_; }
    const VideoTracks& videoTracks() const override { return videoTracks_; }
    const AudioTracks& audioTracks() const override { return audioTracks_; }
    const VideoStreams& videoStreams() const override { return videoStreams_; }
    const AudioStreams& audioStreams() const override { return audioStreams_; }
    std::vector<std::exception_ptr> causedExceptions() const override { return causedExceptions_; }
    FilePreset::Preset filePreset() const override { return preset_; }

private:
    using Chosen = std::vector<std::pair<int, boost::intrusive_ptr<Korvel::Proc::IStreamRaw>>>;

    void parse();
    bool isSupported(const std::string& codecId) const;
    Chosen chooseStreams(const Korvel::ClientAPI::IMediaSource& source) const;
    void extractVideo(int index, const boost::intrusive_ptr<Korvel::Proc::IStreamRaw>& raw);
    void extractAudio(int index, const boost::intrusive_ptr<Korvel::Proc::IStreamRaw>& raw);
    // Decodes one picture of the stream for its frame size, written to
    // `frame`; the failure when none can be decoded, else null.
    static std::exception_ptr decodeFrameSize(Korvel::Proc::ICodecFactory& codecs,
                                              const boost::intrusive_ptr<Korvel::Proc::IStreamRaw>& raw,
                                              Korvel::Conf::FrameInfo& frame);

    const Types::String path_;
    long long size_ = 0;
    // Milliseconds.
    long long length_ = 0;
    std::string format_;
    VideoTracks videoTracks_;
    AudioTracks audioTracks_;
    Korvel::Core::CoreManager& core_;
    VideoStreams videoStreams_;
    AudioStreams audioStreams_;
    std::vector<std::exception_ptr> causedExceptions_;
    FilePreset::Preset preset_;
    // One per stream of the file, or none.
    std::vector<Korvel::Vessaro::FormatFile::StreamInfo> streamInfos_;
};

}  // namespace Core
