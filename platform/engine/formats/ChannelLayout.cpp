#include "engine/ChannelLayout.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <iterator>

namespace Korvel::Conf {

namespace {

// In code order.
constexpr LayoutRecord layouts[] = {
    {CL_MONO, "mono", 1, AV_CH_LAYOUT_MONO},
    {CL_STEREO, "stereo", 2, AV_CH_LAYOUT_STEREO},
    {CL_2POINT1, "2.1", 3, AV_CH_LAYOUT_2POINT1},
    {CL_SURROUND, "3.0", 3, AV_CH_LAYOUT_SURROUND},
    {CL_2_1, "3.0(back)", 3, AV_CH_LAYOUT_2_1},
    {CL_4POINT0, "4.0", 4, AV_CH_LAYOUT_4POINT0},
    {CL_QUAD, "quad", 4, AV_CH_LAYOUT_QUAD},
    {CL_2_2, "quad(side)", 4, AV_CH_LAYOUT_2_2},
    {CL_5POINT0_BACK, "5.0", 5, AV_CH_LAYOUT_5POINT0_BACK},
    {CL_5POINT0, "5.0(side)", 5, AV_CH_LAYOUT_5POINT0},
    {CL_4POINT1, "4.1", 5, AV_CH_LAYOUT_4POINT1},
    {CL_5POINT1_BACK, "5.1", 6, AV_CH_LAYOUT_5POINT1_BACK},
    {CL_5POINT1, "5.1(side)", 6, AV_CH_LAYOUT_5POINT1},
    {CL_6POINT0, "6.0", 6, AV_CH_LAYOUT_6POINT0},
    {CL_6POINT0_FRONT, "6.0(front)", 6, AV_CH_LAYOUT_6POINT0_FRONT},
    {CL_HEXAGONAL, "hexagonal", 6, AV_CH_LAYOUT_HEXAGONAL},
    {CL_6POINT1, "6.1", 7, AV_CH_LAYOUT_6POINT1},
    {CL_6POINT1_BACK, "6.1(back)", 7, AV_CH_LAYOUT_6POINT1_BACK},
    {CL_6POINT1_FRONT, "6.1(front)", 7, AV_CH_LAYOUT_6POINT1_FRONT},
    {CL_7POINT0, "7.0", 7, AV_CH_LAYOUT_7POINT0},
    {CL_7POINT0_FRONT, "7.0(front)", 7, AV_CH_LAYOUT_7POINT0_FRONT},
    {CL_7POINT1, "7.1", 8, AV_CH_LAYOUT_7POINT1},
    {CL_7POINT1_WIDE, "7.1(wide)", 8, AV_CH_LAYOUT_7POINT1_WIDE},
    {CL_7POINT1_WIDE_BACK, "7.1(wide-side)", 8, AV_CH_LAYOUT_7POINT1_WIDE_BACK},
    {CL_OCTAGONAL, "octagonal", 8, AV_CH_LAYOUT_OCTAGONAL},
    {CL_STEREO_DOWNMIX, "downmix", 2, AV_CH_LAYOUT_STEREO_DOWNMIX},
};

}  // namespace

const LayoutRecord* LayoutRecord::Find(ChannelLayout layout) {
    const int row = static_cast<int>(layout) - 1;
    return row >= 0 && row < static_cast<int>(std::size(layouts)) ? &layouts[row] : nullptr;
}

const LayoutRecord* LayoutRecord::FindByMask(std::uint64_t mask) {
    for (const LayoutRecord& record : layouts)
        if (record.mask == mask)
            return &record;
    return nullptr;
}

}  // namespace Korvel::Conf
