#include <engine/core/CoreManager.h>
#include <engine/core/PluginManager.h>
#include <engineusage/CoreTracker.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using Korvel::Core::CoreManager;
using Korvel::Core::PluginManager;
using Korvel::Tracking::ApplicationTrackerFactory;
using Korvel::Tracking::CoreTracker;

boost::intrusive_ptr<CoreTracker> newTracker() {
    return new CoreTracker(ApplicationTrackerFactory::GetApplicationTracker());
}

TEST(CoreManagerTest, TheEngineKeepsItsPluginsAndTrackerFromTheStartToTheEnd) {
    auto& core = CoreManager::Instance();
    ASSERT_FALSE(core.IsInitialized());
    EXPECT_EQ(core.GetPluginManager(), nullptr);
    EXPECT_EQ(core.GetTracker(), nullptr);

    std::atomic<int> ready{0};
    auto plugins = std::make_unique<PluginManager>();
    const PluginManager* given = plugins.get();
    const auto tracker = newTracker();
    core.Initialize([&ready] { ++ready; }, std::move(plugins), tracker);
    core.WaitUntilInitialized();
    EXPECT_TRUE(core.IsInitialized());
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(core.GetPluginManager(), given);
    EXPECT_EQ(core.GetTracker(), tracker);
    EXPECT_EQ(core.GetTracker()->GetApplicationTracker(), ApplicationTrackerFactory::GetApplicationTracker());

    // A second start while the engine runs is not one.
    std::atomic<int> again{0};
    core.Initialize([&again] { ++again; }, std::make_unique<PluginManager>(), newTracker());
    core.WaitUntilInitialized();
    EXPECT_EQ(again, 0);
    EXPECT_EQ(core.GetPluginManager(), given);
    EXPECT_EQ(core.GetTracker(), tracker);

    core.Uninitialize();
    EXPECT_FALSE(core.IsInitialized());
    EXPECT_EQ(core.GetPluginManager(), nullptr);
    EXPECT_EQ(core.GetTracker(), nullptr);
    EXPECT_EQ(tracker->UseCount(), 1) << "the engine lets its tracker go";

    // Started again, without a completion function, it takes the new ones.
    const auto next = newTracker();
    core.Initialize({}, std::make_unique<PluginManager>(), next);
    core.WaitUntilInitialized();
    EXPECT_TRUE(core.IsInitialized());
    EXPECT_NE(core.GetPluginManager(), nullptr);
    EXPECT_EQ(core.GetTracker(), next);
    core.Uninitialize();
}

}  // namespace
