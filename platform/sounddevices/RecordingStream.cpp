#include "sounddevices/RecordingStream.h"

#include "sounddevices/AudioReader.h"

#include <engine/core/Property.h>
#include <engine/ff/FFPtr.h>
#include <engine/formats/FormatDescription.h>
#include <engine/frames/DataAudioFF.h>

#include <basekit/Exception.h>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/mathematics.h>
}

#include <cstring>
#include <vector>

namespace Korvel::AudIO {

namespace {

boost::intrusive_ptr<const Conf::IFormatCodecAudio> formatOf(const CaptureFormat& format) {
    Core::Property tree(Conf::IFormatCodecAudio::TAG_FORMAT_CODEC_AUDIO);
    tree[Conf::IFormatCodecAudio::TAG_SAMPLE_RATE].SetInt64(format.sampleRate);
    tree[Conf::IFormatCodecAudio::TAG_LAYOUT].SetInt64(format.channels == 1 ? Conf::CL_MONO : Conf::CL_STEREO);
    tree[Conf::IFormatCodecAudio::TAG_SAMPLE_FORMAT].SetInt64(AV_SAMPLE_FMT_S16);
    return Conf::FormatCodecAudioDescription::Create(std::move(tree), Core::Property("Metadata"));
}

}  // namespace

boost::intrusive_ptr<RecordingStream> RecordingStream::Create(std::shared_ptr<AudioReader> reader) {
    return new RecordingStream(std::move(reader));
}

RecordingStream::RecordingStream(std::shared_ptr<AudioReader> reader)
    : reader_(std::move(reader)), format_(formatOf(reader_->GetFormat())) {}

void RecordingStream::Start() { reader_->Start(); }

long long RecordingStream::GetPosition() {
    return av_rescale(frames_, AV_TIME_BASE, reader_->GetFormat().sampleRate);
}

boost::intrusive_ptr<Proc::IDataAudio> RecordingStream::Read() {
    std::vector<std::int16_t> block;
    if (IsTerminated() || !reader_->Pop(block))
        return nullptr;
    const CaptureFormat& format = reader_->GetFormat();
    FF::FramePtr frame(av_frame_alloc());
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = format.sampleRate;
    frame->nb_samples = static_cast<int>(block.size() / format.channels);
    av_channel_layout_default(&frame->ch_layout, format.channels);
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        KORVEL_THROW(Korvel::Exception(), "Out of memory for captured audio");
    std::memcpy(frame->data[0], block.data(), block.size() * sizeof(std::int16_t));
    const int count = frame->nb_samples;
    auto data = Proc::DataAudioFF::Wrap(std::move(frame), GetPosition());
    frames_ += count;
    return data;
}

}  // namespace Korvel::AudIO
