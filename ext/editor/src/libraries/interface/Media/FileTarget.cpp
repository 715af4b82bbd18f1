#include "interface/Media/FileTarget.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Types/SameContent.h"

#include <type_traits>

namespace Media {

using Serialize::Name;

template <class Archive>
void FileTarget::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"path"} & path;
        archive & Name{"mainVideoTrack"} & mainVideoTrack & Name{"mainAudioTrack"} & mainAudioTrack;
    }
}

SERIALIZE_DEFINE_OPERATIONS(FileTarget, "FileTarget")

bool FileTarget::operator==(const FileTarget& o) const {
    return Types::sameContent(path, o.path) && mainVideoTrack == o.mainVideoTrack &&
           mainAudioTrack == o.mainAudioTrack;
}

}  // namespace Media
