#pragma once

#include "appshell/ILinksManager.h"

#include <memory>

class QString;

namespace Korvel::App {

// Links read from the section "Links" of an INI file (the customization file),
// one entry per key text of Korvel::g_UrlKeysMap.
class LinksManager : public ILinksManager {
public:
    explicit LinksManager(const QString& filePath);
    ~LinksManager() override;

    std::string GetLink(Korvel::URLKeys key) const override;
    std::string GetLinkOfKeyText(const std::string& keyText) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::App
