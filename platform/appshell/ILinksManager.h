#pragma once

#include "appshell/UrlKeys.h"

#include <string>

namespace Korvel::App {

// The product's web links by URL key.
class ILinksManager {
public:
    virtual ~ILinksManager() = default;
    // The link (UTF-8), empty when none is configured.
    virtual std::string GetLink(Korvel::URLKeys key) const = 0;
    // The link of a key text such as "HELP_URL_menu"; empty when none is
    // configured (the base configures none).
    virtual std::string GetLinkOfKeyText(const std::string&) const { return {}; }
};

}  // namespace Korvel::App
