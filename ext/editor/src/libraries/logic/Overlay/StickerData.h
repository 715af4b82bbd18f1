#pragma once

#include <cstdint>
#include <string>

// What a video sticker item's text says: the resource whose video it plays
// and the lengths, in milliseconds, of the video's intro, loop and outro
// sections, with the least number of times the loop plays.
//
// The text is a list of "key=value" entries separated by ";". Keys are
// compared exactly; an entry without "=" or with more than one is ignored,
// a later entry replaces an earlier one, unknown keys are ignored. Numbers
// are base 10; a missing key or a value that is not a number gives 0, and
// "count" keeps the low 32 bits of the value read.
struct StickerData {
    std::string resource;
    std::int64_t intro = 0;
    std::int64_t loop = 0;
    std::int64_t outro = 0;
    std::int32_t count = 0;

    static StickerData parse(const std::string& text);
};
