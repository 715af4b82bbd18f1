#pragma once

#include <interface/FilePreset/Preset.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Task/Executor.h>

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <exception>
#include <map>
#include <string>
#include <vector>

namespace Media {

// The task that parses one media file: it describes the file's container
// and the tracks the editor can use, and proves each track decodable with a
// ready engine stream. It runs once, on a worker thread; its results are
// read afterwards, on any one thread.
class FileParser : public Task::Object::Executor {
public:
    using VideoTracks = std::vector<Media::File::Track::Video>;
    using AudioTracks = std::vector<Media::File::Track::Audio>;
    // By stream number; an empty reference where no stream could be made.
    using VideoStreams = std::map<int, boost::intrusive_ptr<Korvel::Proc::IStreamVideo>>;
    using AudioStreams = std::map<int, boost::intrusive_ptr<Korvel::Proc::IStreamAudio>>;

    // Bytes.
    virtual long long fileSize() const = 0;
    // Milliseconds.
    virtual long long fileLength() const = 0;
    // The container format identifier.
    virtual const std::string& fileFormat() const = 0;
    // In the order the streams were taken; each track has no file yet.
    virtual const VideoTracks& videoTracks() const = 0;
    virtual const AudioTracks& audioTracks() const = 0;
    virtual const VideoStreams& videoStreams() const = 0;
    virtual const AudioStreams& audioStreams() const = 0;
    // The failures met while parsing, in order.
    virtual std::vector<std::exception_ptr> causedExceptions() const = 0;
    // The screen-capture layout hints of the file.
    virtual FilePreset::Preset filePreset() const = 0;
};

}  // namespace Media
