#pragma once

// Title presets for tests and benchmarks: lines of rich text placed in the
// 1280 by 720 reference frame, without a script.

#include <interface/Overlay/Item.h>
#include <interface/Overlay/Preset.h>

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

}  // namespace TitleTest
