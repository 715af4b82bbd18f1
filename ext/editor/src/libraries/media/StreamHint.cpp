#include "media/StreamHint.h"

#include <interface/TrackTypes/TrackType.h>
#include <interface/Types/ClipInfo.h>

namespace Core {

namespace {

int trackTypeOf(const std::string& group) {
    if (group == "primary")
        return TrackTypes::MainVideo;
    if (group == "pip")
        return TrackTypes::OverlayVideo;
    if (group == "other")
        return TrackTypes::SecondAudio;
    return TrackTypes::None;
}

Types::ClipInfo::Position cornerOf(const std::string& position) {
    if (position == "BottomRight")
        return Types::ClipInfo::BottomRight;
    if (position == "TopRight")
        return Types::ClipInfo::TopRight;
    if (position == "TopLeft")
        return Types::ClipInfo::TopLeft;
    if (position == "BottomLeft")
        return Types::ClipInfo::BottomLeft;
    return Types::ClipInfo::None;
}

}  // namespace

void fillClipInfo(const Korvel::Vessaro::FormatFile::StreamInfo& hint, Types::ClipInfo& info) {
    info.type = trackTypeOf(hint.group);
    info.trackLevel = 0;
    info.position = cornerOf(hint.pip_position);
    info.pipScale = hint.pip_scale;
}

}  // namespace Core
