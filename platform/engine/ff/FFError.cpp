#include "engine/ff/FFError.h"

#include "engine/ProcException.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <glog/logging.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace Korvel::FF {

Proc::TranscodingErrors TranscodingErrorOf(int averror) {
    switch (averror) {
        case AVERROR(ENOENT):
        case AVERROR(EACCES):
        case AVERROR(EIO):
        case AVERROR(EISDIR):
        case AVERROR_INVALIDDATA:
        case AVERROR_EOF:
        case AVERROR_DEMUXER_NOT_FOUND:
        case AVERROR_STREAM_NOT_FOUND:
            return Proc::TE_INPUT_CORRUPTED;
        case AVERROR_DECODER_NOT_FOUND:
        case AVERROR_PATCHWELCOME:
            return Proc::TE_CODEC_NOT_SUPPORTED;
        case AVERROR(ENOMEM):
            return Proc::TE_OUT_OF_MEMORY;
        case AVERROR(ENOSPC):
            return Proc::TE_NO_SPACE_LEFT;
        default:
            return Proc::TE_UNKNOWN;
    }
}

std::string ErrorText(int averror) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(averror, text, sizeof(text));
    return text;
}

void ThrowError(int averror, const std::string& what) {
    const Proc::TranscodingErrors code = TranscodingErrorOf(averror);
    const std::string description = what + ": " + ErrorText(averror);
    // A file that can not be read is refused by its description alone.
    if (code == Proc::TE_INPUT_CORRUPTED)
        KORVEL_REFUSE_PROC(Proc::ProcException(), code, description);
    KORVEL_THROW_PROC(Proc::ProcException(), code, description);
}

namespace {

void logToGlog(void* object, int level, const char* format, va_list arguments) {
    if (level > AV_LOG_WARNING || !VLOG_IS_ON(1))
        return;
    char line[1024];
    int prefix = 1;
    av_log_format_line2(object, level, format, arguments, line, sizeof(line), &prefix);
    VLOG(1) << "FFmpeg: " << line;
}

}  // namespace

void InstallLogging() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(logToGlog); });
}

}  // namespace Korvel::FF
