#pragma once

#include <engine/TranscodingErrors.h>

#include <string>

namespace Korvel::FF {

// The processing error code that an FFmpeg error code stands for.
Proc::TranscodingErrors TranscodingErrorOf(int averror);

// FFmpeg's text of an error code.
std::string ErrorText(int averror);

// Throws Korvel::Proc::ProcException for an FFmpeg error: `what` and
// FFmpeg's text as the description, the code mapped as above; the call
// stack but for a file that can not be read (TE_INPUT_CORRUPTED).
[[noreturn]] void ThrowError(int averror, const std::string& what);

// Routes FFmpeg's own log to glog, once per process: warnings and errors at
// verbose level 1, the rest dropped.
void InstallLogging();

}  // namespace Korvel::FF
