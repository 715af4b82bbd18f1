#include "translator/LocalizationManager.h"

#include <algorithm>
#include <mutex>

namespace Korvel::Core {

struct LocalizationManager::Impl {
    mutable std::mutex mutex;  // protects translator and domains
    Translator translator;
    std::vector<std::string> domains;
};

// Never destroyed: other threads may still translate while the process ends.
LocalizationManager& LocalizationManager::Instance() {
    static LocalizationManager* instance = new LocalizationManager();
    return *instance;
}

LocalizationManager::LocalizationManager() : impl_(std::make_unique<Impl>()) {}

LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::RegisterDomains(Translator translator, const std::vector<std::string>& domains) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->translator = std::move(translator);
    for (const std::string& domain : domains)
        if (std::find(impl_->domains.begin(), impl_->domains.end(), domain) == impl_->domains.end())
            impl_->domains.push_back(domain);
}

bool LocalizationManager::IsDomainRegistered(const std::string& domain) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return std::find(impl_->domains.begin(), impl_->domains.end(), domain) != impl_->domains.end();
}

std::string LocalizationManager::Translate(const std::string& domain, const std::string& text,
                                           const std::string& context) const {
    Translator translator;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        if (!impl_->translator ||
            std::find(impl_->domains.begin(), impl_->domains.end(), domain) == impl_->domains.end())
            return text;
        translator = impl_->translator;
    }
    // Outside the lock: the translator may take its time or translate again.
    return translator(text, context);
}

}  // namespace Korvel::Core
