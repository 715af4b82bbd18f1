#include <interface/Composition/Object.h>
#include <interface/CompositionProvider/CompositionProvider.h>
#include <interface/CompositionProvider/Registrator.h>
#include <interface/PubSub/Subscriber.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// Lists every provider announced, as the player panel does.
class Panel : public PubSub::Subscriber<CompositionProviderRegisterRequest> {
public:
    Panel() : PubSub::Agent("Panel") { subscribeAll(typeid(CompositionProvider).name()); }
    void notify(const CompositionProviderRegisterRequest& request) override {
        announced.emplace_back(request.object, request.isDefault);
    }
    std::vector<std::pair<const CompositionProvider*, bool>> announced;
};

TEST(CompositionProviderTest, TheRegistratorAnnouncesTheProviderBeforeItsConstructorReturns) {
    for (const bool isDefault : {false, true}) {
        CompositionProvider provider;
        Panel panel;
        { CompositionProviderRegistrator registrator(&provider, isDefault); }
        using Announced = std::vector<std::pair<const CompositionProvider*, bool>>;
        EXPECT_EQ(panel.announced, (Announced{{&provider, isDefault}})) << "isDefault " << isDefault;
    }
}

TEST(CompositionProviderTest, SignalsFollowTheCallsAndTheLastOneIsDied) {
    std::vector<std::string> log;
    auto provider = std::make_unique<CompositionProvider>();
    const auto record = [&log](const char* name) { return [&log, name] { log.emplace_back(name); }; };
    QObject::connect(provider.get(), &CompositionProvider::activated, record("activated"));
    QObject::connect(provider.get(), &CompositionProvider::deactivated, record("deactivated"));
    QObject::connect(provider.get(), &CompositionProvider::startRequested, record("startRequested"));
    QObject::connect(provider.get(), &CompositionProvider::restartRequested, record("restartRequested"));
    QObject::connect(provider.get(), &CompositionProvider::died, record("died"));

    Composition::Object composition;
    provider->activate();
    provider->deactivate();
    provider->setComposition(&composition);
    provider->setComposition(&composition);
    EXPECT_EQ(provider->composition(), &composition);
    provider->setComposition(nullptr);
    EXPECT_EQ(provider->composition(), nullptr);
    EXPECT_FALSE(provider->active);
    EXPECT_FALSE(provider->exclusive);
    provider.reset();

    EXPECT_EQ(log, (std::vector<std::string>{"activated", "deactivated", "activated", "activated", "deactivated",
                                             "died"}));
}

}  // namespace
