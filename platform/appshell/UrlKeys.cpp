#include "appshell/UrlKeys.h"

namespace Korvel {

const std::map<URLKeys, std::string> g_UrlKeysMap = {
    {URL_GET_LAME, "GET_LAME_URL"},
    {URL_HOMEPAGE_YOUTUBE_DESCRIPTION, "HOMEPAGE_URL_youtube_description"},
};

}  // namespace Korvel
