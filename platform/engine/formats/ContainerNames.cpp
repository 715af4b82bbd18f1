#include "engine/formats/ContainerNames.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace Korvel::Conf {

std::string ReadableContainerName(const std::string& container) {
    void* opaque = nullptr;
    while (const AVInputFormat* demuxer = av_demuxer_iterate(&opaque))
        if (container == demuxer->name)
            return demuxer->long_name && *demuxer->long_name ? demuxer->long_name : container;
    return container;
}

}  // namespace Korvel::Conf
