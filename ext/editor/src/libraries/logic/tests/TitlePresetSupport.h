#pragma once

// Title presets for tests and benchmarks: lines of rich text placed in the
// 1280 by 720 reference frame, without a script, and the request that puts
// one on a timeline's titles track.

#include <interface/Overlay/Item.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Timeline/Messages.h>

#include <string>
#include <vector>

namespace TitleTest {

struct TextLine {
    std::string text;
    double x = 0;
    double y = 0;
};

// A new preset of the lines, to hand over to a request that keeps it.
inline Overlay::Preset* textTitlePreset(const std::vector<TextLine>& lines) {
    auto* preset = new Overlay::Preset;
    preset->type = 1;
    preset->scriptId = "Empty";
    for (const TextLine& line : lines) {
        Overlay::Item text;
        text.type = Overlay::Item::Text;
        text.text = line.text;
        text.transform.m31 = line.x;
        text.transform.m32 = line.y;
        preset->items.push_back(text);
    }
    return preset;
}

// Asks for a title clip of the lines at `position` (ms) of the timeline.
inline void requestTextTitle(const Timeline::Object* timeline, const std::vector<TextLine>& lines,
                             long long position) {
    Timeline::OverlayAddRequest request(timeline);
    request.preset = textTitlePreset(lines);
    request.position = position;
    request.track = TrackTypes::Titles;
    PubSub::publish(request);
}

}  // namespace TitleTest
