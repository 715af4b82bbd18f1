#pragma once

#include <map>
#include <string>

namespace Korvel {

// Keys of the links the application looks up.
enum URLKeys {
    URL_GET_LAME = 32,
    URL_HOMEPAGE_YOUTUBE_DESCRIPTION = 64,
};

// The key text of every URL key.
extern const std::map<URLKeys, std::string> g_UrlKeysMap;

}  // namespace Korvel
