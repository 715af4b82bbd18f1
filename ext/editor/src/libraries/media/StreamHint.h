#pragma once

#include <media/Vessaro/FormatFile.h>

namespace Types {
class ClipInfo;
}

namespace Core {

// Where the screen-capture description of a stream puts its track: the
// group as the timeline track type, the picture-in-picture corner and scale.
void fillClipInfo(const Korvel::Vessaro::FormatFile::StreamInfo& hint, Types::ClipInfo& info);

}  // namespace Core
