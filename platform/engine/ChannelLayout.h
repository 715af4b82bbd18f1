#pragma once

#include <cstdint>

namespace Korvel::Conf {

// The engine's channel-layout codes: the project stores them, so the
// numbers never change. 0 is a layout the table does not know.
enum ChannelLayout : int {
    CL_UNKNOWN = 0,
    CL_MONO,
    CL_STEREO,
    CL_2POINT1,
    CL_SURROUND,
    CL_2_1,
    CL_4POINT0,
    CL_QUAD,
    CL_2_2,
    CL_5POINT0_BACK,
    CL_5POINT0,
    CL_4POINT1,
    CL_5POINT1_BACK,
    CL_5POINT1,
    CL_6POINT0,
    CL_6POINT0_FRONT,
    CL_HEXAGONAL,
    CL_6POINT1,
    CL_6POINT1_BACK,
    CL_6POINT1_FRONT,
    CL_7POINT0,
    CL_7POINT0_FRONT,
    CL_7POINT1,
    CL_7POINT1_WIDE,
    CL_7POINT1_WIDE_BACK,
    CL_OCTAGONAL,
    CL_STEREO_DOWNMIX,
};

// One row of the layout table: the code, its text key, its channel count
// and FFmpeg's channel mask of the same speakers.
struct LayoutRecord {
    ChannelLayout layout;
    const char* name;
    int channels;
    std::uint64_t mask;

    // The row of a code; null for CL_UNKNOWN and numbers outside the table.
    static const LayoutRecord* Find(ChannelLayout layout);
    // The row whose mask is exactly `mask`; null when none is.
    static const LayoutRecord* FindByMask(std::uint64_t mask);
};

}  // namespace Korvel::Conf
