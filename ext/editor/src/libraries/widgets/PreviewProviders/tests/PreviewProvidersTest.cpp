#include "FakePreviewController.h"

#include "../PreviewProviders.h"

#include <interface/Composition/Object.h>
#include <interface/CompositionProvider/Messages.h>
#include <interface/Effect/Blur.h>
#include <interface/PubSub/Subscriber.h>
#include <settings/Folders.h>

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> paths(const Preview::Object<Transition::Object>& preview) {
    std::vector<std::string> result;
    for (const Media::File* file : preview.files)
        result.push_back(file->path->toStdString());
    return result;
}

TEST(PreviewProvidersTest, TransitionPreviewShowsBothPicturesInOrder) {
    FakePreviewController<Transition::Object> controller;
    TransitionPreviewProvider provider;
    ASSERT_NE(provider.preview(), nullptr);
    EXPECT_EQ(paths(*provider.preview()),
              (std::vector<std::string>{Settings::transitionPreviewImageAPath(), Settings::transitionPreviewImageBPath()}));
    EXPECT_EQ(provider.preview()->duration, 2000);
    EXPECT_EQ(provider.composition(), nullptr) << "no target, no composition";
}

TEST(PreviewProvidersTest, EachTargetShowsAndRestartsItsComposition) {
    FakePreviewController<Effect::Object> controller;
    EffectPreviewProvider provider;
    std::vector<std::string> seen;
    QObject::connect(&provider, &CompositionProvider::activated, [&] { seen.push_back("activated"); });
    QObject::connect(&provider, &CompositionProvider::deactivated, [&] { seen.push_back("deactivated"); });
    QObject::connect(&provider, &CompositionProvider::restartRequested, [&] { seen.push_back("restart"); });
    Effect::Blur blur;
    provider.setTarget(&blur);
    provider.setTarget(&blur);
    EXPECT_EQ(seen, (std::vector<std::string>{"activated", "restart", "activated", "restart"}));
    EXPECT_NE(provider.composition(), nullptr);
    EXPECT_EQ(provider.preview()->target, &blur);
    seen.clear();
    provider.setTarget(nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{"deactivated"});
    EXPECT_EQ(provider.composition(), nullptr);
    EXPECT_EQ(controller.log, (std::vector<std::string>{"add", "change", "change", "change"}));
}

TEST(PreviewProvidersTest, DestructionRemovesThePreviewBeforeDying) {
    FakePreviewController<Transition::Object> controller;
    auto provider = std::make_unique<TransitionPreviewProvider>();
    QObject::connect(provider.get(), &CompositionProvider::died,
                     [&] { controller.log.push_back("died"); });
    provider.reset();
    EXPECT_EQ(controller.log, (std::vector<std::string>{"add", "remove", "died"}));
}

TEST(PreviewProvidersTest, ProvidersAnnounceThemselvesToThePlayer) {
    struct Panel : PubSub::Subscriber<CompositionProviderRegisterRequest> {
        Panel() : PubSub::Agent("PlayerPanel") { subscribeAll(typeid(CompositionProvider).name()); }
        void notify(const CompositionProviderRegisterRequest& request) override { ++count; }
        int count = 0;
    } panel;
    TitlePreviewProvider title;
    CalloutPreviewProvider callout;
    ImportPreviewProvider import;
    PanZoomPreviewProvider panZoom;
    EXPECT_EQ(panel.count, 4);
}

TEST(PreviewProvidersTest, WithoutAControllerTheTargetIsOfferedAgainLater) {
    EffectPreviewProvider provider;
    EXPECT_EQ(provider.preview(), nullptr);
    Effect::Blur blur;
    provider.setTarget(&blur);
    EXPECT_EQ(provider.composition(), nullptr);
    FakePreviewController<Effect::Object> controller;
    provider.setTarget(&blur);
    ASSERT_NE(provider.preview(), nullptr);
    EXPECT_EQ(provider.preview()->target, &blur);
    EXPECT_NE(provider.composition(), nullptr);
    EXPECT_EQ(controller.log, std::vector<std::string>{"add"});
}

// The files went with the first controller, which closed them; the next one
// is given files of its own, and the provider deletes none of the old ones.
TEST(PreviewProvidersTest, AControllerThatGoesFirstTakesTheSampleFilesWithIt) {
    auto first = std::make_unique<FakePreviewController<Transition::Object>>();
    TransitionPreviewProvider provider;
    ASSERT_NE(provider.preview(), nullptr);
    first.reset();
    EXPECT_EQ(provider.preview(), nullptr);
    FakePreviewController<Transition::Object> second;
    provider.setTarget(nullptr);
    ASSERT_NE(provider.preview(), nullptr);
    EXPECT_EQ(paths(*provider.preview()),
              (std::vector<std::string>{Settings::transitionPreviewImageAPath(), Settings::transitionPreviewImageBPath()}));
    EXPECT_EQ(second.log, std::vector<std::string>{"add"});
}

}  // namespace
