#pragma once

#include "engine/ff/FFPtr.h"

namespace Korvel {
class ioPath;
}

namespace Korvel::FF {

// Opens the media file at `path` for reading, as a file: a path is never
// taken for a web address or another of FFmpeg's protocols. Throws
// Proc::ProcException with TE_INPUT_CORRUPTED for anything but a regular
// file (a pipe would block the reading for good) and for a file that
// FFmpeg can not open. With a `format`, the file is read with that demuxer
// instead of one found by probing its first bytes.
FormatContextPtr OpenInput(const ioPath& path, const AVInputFormat* format = nullptr);

}  // namespace Korvel::FF
