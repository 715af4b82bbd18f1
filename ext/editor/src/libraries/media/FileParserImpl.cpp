#include "media/FileParserImpl.h"

#include "media/DecodedStreams.h"

#include "media/Orientation.h"
#include "media/StreamHint.h"

#include <engine/ICodecFactory.h>
#include <engine/IFilterFactory.h>
#include <engine/IMediaSource.h>
#include <engine/OpenSource.h>
#include <engine/ProcException.h>
#include <engine/core/CoreManager.h>
#include <engine/core/Property.h>

#include <basekit/ioPath.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <map>

namespace Core {

namespace {

using Korvel::Conf::IFormatCodec;
using Korvel::Conf::IFormatCodecAudio;
using Korvel::Conf::IFormatCodecVideo;
using Korvel::Conf::IFormatFile;

// A 64-bit number kept to its low 32 bits.
int low32(std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }

bool isMjpeg(const boost::intrusive_ptr<Korvel::Proc::IStreamRaw>& raw) {
    return raw->GetFormatCodec()->GetProperties()[IFormatCodec::TAG_CODEC_ID].GetString() ==
           IFormatCodecVideo::CODEC_ID_MJPEG;
}

template <class Streams>
void partitionMjpegLast(Streams& video) {
    // Two cursors: the front one stops at an MJPEG stream, the back one at
    // a stream of another codec; the two are exchanged until they meet.
    auto front = video.begin();
    auto back = video.end();
    for (;;) {
        while (front != back && !isMjpeg(front->second))
            ++front;
        if (front == back)
            return;
        do
            --back;
        while (front != back && isMjpeg(back->second));
        if (front == back)
            return;
        std::iter_swap(front, back);
        ++front;
    }
}

// A track's hint; one already there stays.
void addHint(std::map<int, Types::ClipInfo>& hints, int track, const Korvel::Vessaro::FormatFile::StreamInfo& hint) {
    const auto [entry, added] = hints.try_emplace(track);
    if (added)
        fillClipInfo(hint, entry->second);
}

}  // namespace

FileParserImpl::FileParserImpl(Types::String path, Korvel::Core::CoreManager& core)
    : path_(std::move(path)), core_(core) {}

void FileParserImpl::execute() {
    try {
        parse();
    } catch (const std::exception&) {
        causedExceptions_.push_back(std::current_exception());
    }
}

void FileParserImpl::parse() {
    const auto source = Korvel::ClientAPI::OpenSource(Korvel::ioPath(path_.toUtf8().toStdString()));
    const auto container = source->GetFormatFile();
    const Korvel::Core::Property& properties = container->GetProperties();
    // Protected content is not listed, and is no failure of the parse.
    if (!properties[IFormatFile::TAG_ENCRYPTION].GetString().empty())
        return;
    format_ = properties[IFormatFile::TAG_CONTAINER].GetString();
    size_ = properties[IFormatFile::TAG_FORMAT_FILE_SIZE].GetInt64();
    length_ = source->GetDuration() / 1000;

    streamInfos_ = Korvel::Vessaro::FormatFile::GetStreamInfo(container);
    if (static_cast<int>(streamInfos_.size()) != source->GetStreamCount())
        streamInfos_.clear();

    for (const auto& [index, raw] : chooseStreams(*source)) {
        if (raw->GetMediaType() == Korvel::Proc::MEDIA_VIDEO)
            extractVideo(index, raw);
        else
            extractAudio(index, raw);
    }
}

bool FileParserImpl::isSupported(const std::string& codecId) const {
    return !core_.GetCodecFactory()->GetCodecImplementations(codecId, 0, 1).empty();
}

FileParserImpl::Chosen FileParserImpl::chooseStreams(const Korvel::ClientAPI::IMediaSource& source) const {
    Chosen video;
    Chosen audio;
    for (int i = 0; i < source.GetStreamCount(); ++i) {
        const auto raw = source.GetStream(i);
        const auto codec = raw ? raw->GetFormatCodec() : nullptr;
        if (!codec || !codec->GetProperties().ChildExists(IFormatCodec::TAG_CODEC_ID) ||
            !isSupported(codec->GetProperties()[IFormatCodec::TAG_CODEC_ID].GetString()))
            continue;
        if (raw->GetMediaType() == Korvel::Proc::MEDIA_VIDEO)
            video.emplace_back(i, raw);
        else if (raw->GetMediaType() == Korvel::Proc::MEDIA_AUDIO)
            audio.emplace_back(i, raw);
    }
    partitionMjpegLast(video);
    video.insert(video.end(), audio.begin(), audio.end());
    return video;
}

void FileParserImpl::extractVideo(int index, const boost::intrusive_ptr<Korvel::Proc::IStreamRaw>& raw) {
    const auto coded = boost::dynamic_pointer_cast<const IFormatCodecVideo>(raw->GetFormatCodec());
    if (!coded)
        return;
    const Korvel::Core::Property& codec = coded->GetProperties();
    Korvel::Proc::ICodecFactory& codecs = *core_.GetCodecFactory();
    Korvel::Proc::IFilterFactory& filters = *core_.GetFilterFactory();

    // A JPEG 2000 stream is kept only when a picture of it can be decoded.
    if (codec[IFormatCodec::TAG_CODEC_ID].GetString() == IFormatCodecVideo::CODEC_ID_JPEG2000 &&
        !codecs.CreateVideoDecoder(raw)->Read())
        return;

    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stream;
    try {
        stream = prepareDecodedVideo(filters, codecs.CreateVideoDecoder(raw), length_);
    } catch (const std::exception&) {
        LOG(ERROR) << "Can not read create decoder for video stream. "
                   << boost::current_exception_diagnostic_information();
        causedExceptions_.push_back(std::current_exception());
    }

    // A container that gives no frame size has seen no stream header: cut
    // before its first key frame, the stream may have no picture to decode.
    // One picture decides; the rest of the file stays usable without it.
    Korvel::Conf::FrameInfo frame;
    if (stream)
        frame = coded->GetFrameInfo();
    if (stream && (frame.width == 0 || frame.height == 0)) {
        const std::exception_ptr failure = decodeFrameSize(codecs, raw, frame);
        if (failure) {
            LOG(ERROR) << "Can not decode a picture of video stream " << index << ".";
            causedExceptions_.push_back(failure);
            return;
        }
    }

    bool listed = false;
    if (stream) {
        stream->ReleaseInternalData();
        // Every value is read before the track is listed, so that a failure
        // leaves no track without its stream.
        Media::File::Track::Video track;
        track.index = index;
        track.isImage = codec[IFormatCodecVideo::TAG_IMAGE_FLAG].GetBool();
        track.codecId = codec[IFormatCodec::TAG_CODEC_ID].GetString();
        track.bitrate = low32(codec[IFormatCodec::TAG_BITRATE].GetInt64());
        const Korvel::Core::Ratio fps = codec[IFormatCodecVideo::TAG_FPS].GetRatio();
        track.frameRateN = low32(fps.num);
        track.frameRateD = low32(fps.den);
        const int orientation =
            track.isImage ? imageOrientation(path_, stream->GetFormatCodec()) : videoOrientation(stream);
        // Codes 5 to 8 turn the picture by a quarter.
        const bool turned = orientation >= 5 && orientation <= 8;
        track.width = static_cast<int>(turned ? frame.height : frame.width);
        track.height = static_cast<int>(turned ? frame.width : frame.height);
        track.aspectX = static_cast<int>(turned ? frame.aspectDen : frame.aspectNum);
        track.aspectY = static_cast<int>(turned ? frame.aspectNum : frame.aspectDen);
        videoTracks_.push_back(std::move(track));
        listed = true;
    }
    videoStreams_[index] = stream;
    if (listed && !streamInfos_.empty())
        addHint(preset_.video2info, static_cast<int>(videoTracks_.size()) - 1, streamInfos_[index]);
}

std::exception_ptr FileParserImpl::decodeFrameSize(Korvel::Proc::ICodecFactory& codecs,
                                                   const boost::intrusive_ptr<Korvel::Proc::IStreamRaw>& raw,
                                                   Korvel::Conf::FrameInfo& frame) {
    try {
        const auto picture = codecs.CreateVideoDecoder(raw)->Read();
        if (!picture)
            KORVEL_REFUSE_PROC(Korvel::Proc::ProcException(), Korvel::Proc::TE_INPUT_CORRUPTED,
                               "Can not decode a picture of the video stream");
        const Korvel::Conf::FrameInfo decoded = picture->GetFrameInfo();
        frame.width = decoded.width;
        frame.height = decoded.height;
        return nullptr;
    } catch (const std::exception&) {
        return std::current_exception();
    }
}

void FileParserImpl::extractAudio(int index, const boost::intrusive_ptr<Korvel::Proc::IStreamRaw>& raw) {
    const auto coded = boost::dynamic_pointer_cast<const IFormatCodecAudio>(raw->GetFormatCodec());
    if (!coded)
        return;
    const Korvel::Core::Property& codec = coded->GetProperties();
    // Listed before a decoder exists: a track without one still shows.
    Media::File::Track::Audio track;
    track.index = index;
    track.codecId = codec[IFormatCodec::TAG_CODEC_ID].GetString();
    track.bitrate = low32(codec[IFormatCodec::TAG_BITRATE].GetInt64());
    track.channelLayout = coded->GetChannelLayout();
    track.sampleRate = low32(codec[IFormatCodecAudio::TAG_SAMPLE_RATE].GetInt64());
    track.sampleFormat = coded->GetSampleFormat();
    audioTracks_.push_back(std::move(track));
    if (!streamInfos_.empty())
        addHint(preset_.audio2info, static_cast<int>(audioTracks_.size()) - 1, streamInfos_[index]);

    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> stream;
    try {
        stream = prepareDecodedAudio(*core_.GetFilterFactory(), core_.GetCodecFactory()->CreateAudioDecoder(raw),
                                     length_);
    } catch (const std::exception&) {
        LOG(ERROR) << "Can not read create decoder for audio stream. "
                   << boost::current_exception_diagnostic_information();
        causedExceptions_.push_back(std::current_exception());
    }
    if (stream)
        stream->ReleaseInternalData();
    audioStreams_[index] = stream;
}

}  // namespace Core
