#include "FakePreviewController.h"

#include "../PlayerProviderList.h"
#include "../PreviewProviders.h"

#include <interface/Animation/Item.h>
#include <interface/Composition/Object.h>
#include <interface/CompositionProvider/Registrator.h>
#include <interface/Envelope/Transformation.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Transformation/Object.h>

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Providers = std::vector<const CompositionProvider*>;

// What the player was told to show, in order.
struct Player {
    explicit Player(PlayerProviderList& list) {
        QObject::connect(&list, &PlayerProviderList::compositionChanged,
                         [this](const Composition::Object* c) { shown.push_back(c); });
        QObject::connect(&list, &PlayerProviderList::startRequested, [this](bool restart) { starts.push_back(restart); });
    }
    std::vector<const Composition::Object*> shown;
    std::vector<bool> starts;
};

TEST(PlayerProviderListTest, ACompositionAToolAnnouncesReachesThePlayer) {
    PlayerProviderList list;
    Player player(list);
    FakePreviewController<Envelope::Transformation> previews;
    PanZoomPreviewProvider panZoom;
    EXPECT_EQ(list.providers(), Providers{&panZoom}) << "announced by its constructor";
    EXPECT_EQ(list.defaultProvider(), nullptr);

    Envelope::Transformation zoom;
    panZoom.setTarget(&zoom);
    ASSERT_NE(panZoom.composition(), nullptr);
    EXPECT_EQ(player.shown, std::vector<const Composition::Object*>{panZoom.composition()});
    EXPECT_EQ(player.starts, std::vector<bool>{true}) << "the preview starts again";
    EXPECT_EQ(list.current(), &panZoom);
    EXPECT_TRUE(panZoom.active);

    panZoom.setTarget(nullptr);
    EXPECT_EQ(player.shown.back(), nullptr) << "no default: nothing to return to";
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_FALSE(panZoom.active);
}

TEST(PlayerProviderListTest, GivingUpReturnsToTheDefaultProvider) {
    PlayerProviderList list;
    Player player(list);
    CompositionProvider first, timeline, preview;
    CompositionProviderRegistrator(&first, false);
    CompositionProviderRegistrator(&timeline, true);
    CompositionProviderRegistrator(&preview, false);
    EXPECT_EQ(list.providers(), (Providers{&first, &timeline, &preview}));
    EXPECT_EQ(list.defaultProvider(), &timeline) << "a later announcement without the flag keeps it";

    Composition::Object project, sample;
    timeline.setComposition(&project);
    preview.setComposition(&sample);
    EXPECT_TRUE(preview.active);
    EXPECT_FALSE(timeline.active);
    preview.deactivate();
    EXPECT_EQ(player.shown, (std::vector<const Composition::Object*>{&project, &sample, &project}));
    EXPECT_EQ(list.current(), &timeline);
    EXPECT_TRUE(timeline.active);
    EXPECT_FALSE(preview.active);

    emit first.startRequested();
    emit preview.restartRequested();
    EXPECT_EQ(player.starts, (std::vector<bool>{false, true}));
}

TEST(PlayerProviderListTest, ADeadProviderLeavesTheList) {
    PlayerProviderList list;
    Player player(list);
    Composition::Object project, sample;
    auto timeline = std::make_unique<CompositionProvider>();
    auto preview = std::make_unique<CompositionProvider>();
    CompositionProviderRegistrator(timeline.get(), true);
    CompositionProviderRegistrator(preview.get(), false);
    CompositionProviderRegistrator(preview.get(), false);
    EXPECT_EQ(list.providers().size(), 2u) << "announced twice, listed once";
    timeline->setComposition(&project);
    preview->setComposition(&sample);
    ASSERT_EQ(player.shown.size(), 2u) << "followed once";

    preview.reset();
    EXPECT_EQ(list.providers(), Providers{timeline.get()});
    EXPECT_EQ(player.shown.back(), &project) << "the shown composition died with it: back to the default";
    EXPECT_EQ(list.current(), timeline.get());

    timeline.reset();
    EXPECT_TRUE(list.providers().empty());
    EXPECT_EQ(list.defaultProvider(), nullptr);
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_EQ(player.shown.back(), nullptr);
}

}  // namespace
