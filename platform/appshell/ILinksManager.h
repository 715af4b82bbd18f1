#pragma once

#include "appshell/UrlKeys.h"

#include <string>

class QUrl;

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
    // Opens the link of the key text in the desktop's browser or mail
    // program; anything but a web or mail link is logged and left.
    virtual bool OpenLink(const std::string& keyText) const;
    // Whether the key text has a web or mail link: one that OpenLink opens.
    bool HasLink(const std::string& keyText) const;
};

// Whether the address is a web link with a host or a mail link with an
// address: the only links the program opens.
bool IsWebOrMailLink(const QUrl& url);

}  // namespace Korvel::App
