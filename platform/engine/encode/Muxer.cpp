#include "engine/encode/Muxer.h"

#include "engine/ProcException.h"
#include "engine/ff/EncoderChoices.h"
#include "engine/ff/FFError.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <glog/logging.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace Korvel::FF {

namespace {

Proc::TranscodingErrors outputError(int averror) {
    switch (averror) {
        case AVERROR(ENOSPC):
            return Proc::TE_NO_SPACE_LEFT;
        case AVERROR(ENOMEM):
            return Proc::TE_OUT_OF_MEMORY;
        default:
            return Proc::TE_OUTPUT_FAILED;
    }
}

}  // namespace

void Muxer::ContextFreer::operator()(AVFormatContext* context) const { avformat_free_context(context); }

Muxer::Muxer(const std::string& container, const Korvel::ioPath& target)
    : target_(target) {
    const AVOutputFormat* format = OutputFormatOf(container);
    if (!format)
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_INVALID_PRESET, "No container named '" + container + "'");
    if (target.empty())
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_OUTPUT_FAILED, "No output file to write");
    try {
        part_ = std::make_unique<Core::PartFile>(target.string());
    } catch (const std::system_error& error) {
        fail(AVERROR(error.code().value()), "Can not create the file");
    }
    temporary_ = part_->path();
    AVFormatContext* context = nullptr;
    if (const int error = avformat_alloc_output_context2(&context, format, nullptr, temporary_.c_str()); error < 0)
        fail(error, "Can not make the muxer of the file");
    context_.reset(context);
    if (format->flags & AVFMT_NOFILE) {
        // Image muxers open the file per picture: make it now to find out
        // whether it can be written.
        FILE* file = std::fopen(temporary_.c_str(), "wb");
        if (!file)
            fail(AVERROR(errno), "Can not create the file");
        std::fclose(file);
        if (context_->priv_data && av_opt_set_int(context_->priv_data, "update", 1, AV_OPT_SEARCH_CHILDREN) < 0)
            LOG(WARNING) << "The muxer " << format->name << " writes numbered files";
    } else if (const int error = avio_open(&context_->pb, temporary_.c_str(), AVIO_FLAG_WRITE); error < 0) {
        fail(error, "Can not create the file");
    }
}

Muxer::~Muxer() { Abort(); }

void Muxer::fail(int averror, const std::string& what) const {
    KORVEL_THROW((Proc::ProcException() << Proc::TagErrorCode(outputError(averror))
                                        << Korvel::TagFilename(target_.string())),
                 what + " '" + target_.string() + "': " + ErrorText(averror));
}

bool Muxer::IsGlobalHeaderRequired() const { return (context_->oformat->flags & AVFMT_GLOBALHEADER) != 0; }

int Muxer::AddStream(const AVCodecContext& codec, const std::string& codecId) {
    if (avformat_query_codec(context_->oformat, codec.codec_id, FF_COMPLIANCE_NORMAL) == 0)
        BOOST_THROW_EXCEPTION(Proc::ProcException()
                              << Proc::TagErrorCode(Proc::TE_INVALID_PRESET) << Proc::TagCodecId(codecId)
                              << Korvel::TagDescription(std::string("The container ") + context_->oformat->name +
                                                        " can not hold the codec " + codecId)
                              << Korvel::TagCallStack(Korvel::GetCallStack()));
    AVStream* stream = avformat_new_stream(context_.get(), nullptr);
    if (!stream)
        fail(AVERROR(ENOMEM), "Can not add a stream to the file");
    if (const int error = avcodec_parameters_from_context(stream->codecpar, &codec); error < 0)
        fail(error, "Can not add a stream to the file");
    stream->time_base = codec.time_base;
    stream->avg_frame_rate = codec.framerate;
    stream->sample_aspect_ratio = codec.sample_aspect_ratio;
    return stream->index;
}

void Muxer::WriteHeader() {
    const int error = avformat_write_header(context_.get(), nullptr);
    if (error == AVERROR(EINVAL))
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_INVALID_PRESET,
                          std::string("The container ") + context_->oformat->name +
                              " does not take these streams: " + ErrorText(error));
    if (error < 0)
        fail(error, "Can not write the header of");
    headerWritten_ = true;
}

void Muxer::Write(AVPacket& packet, int stream, AVRational timeBase) {
    packet.stream_index = stream;
    av_packet_rescale_ts(&packet, timeBase, context_->streams[stream]->time_base);
    if (const int error = av_interleaved_write_frame(context_.get(), &packet); error < 0)
        fail(error, "Can not write");
}

void Muxer::Finish() {
    if (const int error = av_write_trailer(context_.get()); error < 0)
        fail(error, "Can not finish");
    headerWritten_ = false;
    if (context_->pb) {
        const int flushed = context_->pb->error;
        if (const int error = avio_closep(&context_->pb); error < 0 || flushed < 0)
            fail(error < 0 ? error : flushed, "Can not finish");
    }
    try {
        part_->commit();
    } catch (const std::system_error& error) {
        fail(AVERROR(error.code().value()), "Can not put in place");
    }
    done_ = true;
}

void Muxer::close() noexcept {
    if (context_ && context_->pb)
        avio_closep(&context_->pb);
}

void Muxer::Abort() noexcept {
    if (done_)
        return;
    close();
    done_ = true;
    if (part_)
        part_->discard();
}

}  // namespace Korvel::FF
