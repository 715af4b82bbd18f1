#pragma once

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::Conf {
class IFormatFile;
}

namespace Korvel::Vessaro {

// The stream descriptions that the screen-capture application stores in
// its recordings, as JSON text in the container's own metadata.
class FormatFile {
public:
    // One stream of a recording.
    struct StreamInfo {
        // 1 video, 2 audio.
        int type = 0;
        // The description's position in the list, from 0.
        int index = -1;
        // "pip" marks the picture-in-picture video.
        std::string group;
        std::string name;
        double scale_factor = 1.0;
        // Free text, passed on unchanged.
        std::string pip_position;
        double pip_scale = 0.2;
    };

    // The descriptions of an opened container, in document order: empty
    // when it has none, or when they cannot be read (then a warning is
    // logged; a partial list is never returned). Never throws.
    static std::vector<StreamInfo> GetStreamInfo(const boost::intrusive_ptr<const Korvel::Conf::IFormatFile>& file);

    // The compact JSON text, members in key order, that GetStreamInfo reads.
    static std::string GenerateMetadata(const std::vector<StreamInfo>& infos);
};

}  // namespace Korvel::Vessaro
