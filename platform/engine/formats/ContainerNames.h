#pragma once

#include <string>

namespace Korvel::Conf {

// The readable name of a container by the identifier its files are
// described with ("QuickTime / MOV" for "mov,mp4,m4a,3gp,3g2,mj2"); the
// identifier itself when no demuxer goes by it.
std::string ReadableContainerName(const std::string& container);

}  // namespace Korvel::Conf
