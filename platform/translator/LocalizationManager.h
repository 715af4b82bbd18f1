#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvel::Core {

// Translates the texts of the domains registered with it through the
// translator function that the program gives it. Safe from any thread.
class LocalizationManager {
public:
    // Given a text and its context, both UTF-8: the translated text, UTF-8.
    using Translator = std::function<std::string(const std::string& text, const std::string& context)>;

    static LocalizationManager& Instance();

    // Adds the domains to those registered and makes the translator the one
    // used for all of them.
    void RegisterDomains(Translator translator, const std::vector<std::string>& domains);
    bool IsDomainRegistered(const std::string& domain) const;

    // The text of a registered domain as the translator gives it; the text
    // itself for a domain that is not registered.
    std::string Translate(const std::string& domain, const std::string& text, const std::string& context) const;

    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

private:
    LocalizationManager();
    ~LocalizationManager();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Core
