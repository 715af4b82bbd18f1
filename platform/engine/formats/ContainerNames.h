#pragma once

#include <string>

namespace Korvel::Conf {

// The readable name of a container by the identifier its files are
// described with ("QuickTime / MOV" for "mov,mp4,m4a,3gp,3g2,mj2"); the
// identifier itself when no demuxer goes by it.
std::string ReadableContainerName(const std::string& container);

// The readable name of the format of the file at `path`, described with the
// container identifier `container`. One demuxer reads the whole ISO media
// family, so there the file's major brand names it ("MP4" for "isom",
// "mp41" or "mp42", "QuickTime / MOV" for "qt"), or, without one, its
// extension; other containers go by ReadableContainerName.
std::string ReadableFileFormatName(const std::string& container, const std::string& path);

}  // namespace Korvel::Conf
