#pragma once

#include "engine/source/FileIdentity.h"

#include <basekit/ioPath.h>

extern "C" {
#include <libavcodec/codec_par.h>
#include <libavutil/rational.h>
struct AVInputFormat;
}

#include <memory>

namespace Korvel::FF {

// What a decoder needs to read one stream of a file on its own: the file,
// the stream's number and coded parameters, and its time base. Immutable
// once made, so copies may be used from any thread.
struct CodedStream {
    Korvel::ioPath path;
    // The demuxer the file was described with, which its decoders open it
    // with instead of probing it again; none to probe.
    const AVInputFormat* format = nullptr;
    int index = -1;
    std::shared_ptr<const AVCodecParameters> parameters;
    AVRational timeBase{0, 1};
    // Frames per second; 0/1 when unknown.
    AVRational frameRate{0, 1};
    // Microseconds: the container's start time, which every time is counted from.
    long long origin = 0;
    // Microseconds after the origin where the stream's first frame starts; 0
    // when unknown.
    long long start = 0;
    // Microseconds; 0 when unknown.
    long long duration = 0;
    // The only picture of an image file, or a cover picture.
    bool still = false;
    // The version of the file that the stream was described from; its size
    // is -1 when unknown.
    FileIdentity file;
};

}  // namespace Korvel::FF
