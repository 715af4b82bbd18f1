#pragma once

#include <engine/ChannelLayout.h>
#include <engine/SampleFormats.h>

namespace Korvel::Conf {

// How audio samples are laid out: a SampleFormats code, samples per second
// and a ChannelLayout code.
struct SampleInfo {
    int format = SF_NONE;
    int sampleRate = 0;
    int layout = CL_UNKNOWN;

    void Init(int sampleFormat, int rate, int channelLayout) {
        format = sampleFormat;
        sampleRate = rate;
        layout = channelLayout;
    }

    // One plane per channel.
    bool IsPlanar() const { return (format >= SF_U8P && format <= SF_DBLP) || format == SF_S64P; }
    // The format's planar code: SF_U8P to SF_DBLP for the five common types.
    int SampleType() const { return format >= SF_U8 && format <= SF_DBL ? format + (SF_U8P - SF_U8) : format; }
    // 0 for a layout the table does not know.
    int Channels() const {
        const LayoutRecord* record = LayoutRecord::Find(static_cast<ChannelLayout>(layout));
        return record ? record->channels : 0;
    }
};

}  // namespace Korvel::Conf
