// A clip's speed set in its general settings, as the user types it, and
// what follows it: the callouts dropped from the Callouts page onto the
// title track over the clip stay on the timeline where the user sees and
// clicks them, laid out as undo and redo lay them out, and the slow-motion
// tool shows the speed.
#include "CatalogueDrag.h"
#include "MainWindowFixture.h"

#include <view/Collection/CollectionItemBase.h>
#include <view/Collection/CollectionView.h>
#include <view/Collection/CollectionWidget.h>
#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/Items/TrackHeaderItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <logic/EditorCollection/Controller.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/Overlay/Preset.h>
#include <interface/Selection/Set.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <appshell/StyleSheets.h>

#include <EventLoop.h>

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include <memory>
#include <ostream>
#include <set>
#include <string>

namespace MainWindowTests {
namespace {

class SpeedChangeTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        // As the program starts: the callouts' owner, the window, the catalogue.
        dropWindow();
        callouts = std::make_unique<EditorCollection::Controller<Overlay::Preset>>();
        makeWindow();
        // The title track's rows take their height from the program's style sheet.
        Korvel::App::ApplyStyleSheet();
        // Two: the grid has placed its tiles once the last is away from the origin.
        for (const char* tag : {"Speed callout", "Speed callout 2"})
            registerCatalogueItem(EditorCollection::CollectionID::CALLOUTS, presetOf(2, tag), 3);
        addClip(clip(6));
        ASSERT_TRUE(lengthBecomes(6000));
        for (const auto& [clip, timing] : timeline()->clips)
            if (clip->type == Timeline::Clip::Video)
                video = clip;
        ASSERT_NE(video, nullptr);
    }

    void TearDown() override {
        if (window)
            dropWindow();
        callouts.reset();
        qApp->setStyleSheet(QString());
        MainWindowFixture::TearDown();
    }

    WorkspaceWidget* workspace() const { return child<WorkspaceWidget>("workspaceWidget"); }
    TimelineScene* scene() const { return child<TimelineWidget>("timeline")->timelineScene(); }
    QGraphicsView* view() const { return scene()->views().front(); }

    // The first callout of the Callouts page dragged onto the title track's
    // row at `at` milliseconds while the video is selected; the callout
    // added, or null.
    const Timeline::Clip* dropCallout(long long at) {
        select(video);
        if (HasFatalFailure())
            return nullptr;
        workspace()->gotoCalloutsPage();
        auto* page = workspace()->findChild<CollectionWidget*>(QStringLiteral("calloutCollection"));
        if (!page)
            return nullptr;
        const QList<EditorCollection::CollectionItemBase*> tiles = placedItems(page, 2);
        if (tiles.isEmpty())
            return nullptr;
        page->collectionView()->ensureVisible(tiles.first(), 0, 0);
        const QRectF row = scene()->trackInfo(TrackTypes::Titles).header->sceneBoundingRect();
        const QPointF point(static_cast<qreal>(at), row.center().y());
        view()->ensureVisible(QRectF(point, QSizeF(1, 1)), 0, 0);
        std::set<const Timeline::Clip*> known;
        for (const auto& [clip, timing] : timeline()->clips)
            known.insert(clip);
        if (!dragFromTo(page->collectionView()->viewport(), tilePressPoint(*page, *tiles.first()), view()->viewport(),
                        view()->mapFromScene(point)))
            return nullptr;
        const Timeline::Clip* added = nullptr;
        TestSupport::pumpUntil([&] {
            for (const auto& [clip, timing] : timeline()->clips)
                if (!known.count(clip) && clip->overlay)
                    added = clip;
            return added != nullptr;
        });
        TestSupport::settle();
        return added;
    }

    void typeSpeed(const char* typed) { MainWindowFixture::typeSpeed(video, typed); }

    // Undo or redo from the window's action, until the video lasts `ms`.
    void step(const char* action, long long ms) {
        QAction* undoOrRedo = child<QAction>(action);
        ASSERT_TRUE(undoOrRedo->isEnabled()) << action;
        undoOrRedo->trigger();
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->clips.at(video).duration == ms; })) << action;
        TestSupport::settle();
    }

    // The callout lies on the video as the model has it, and its item shows
    // it there: visible, inside what the timeline scrolls over, its left
    // edge at the video's plus the link's offset; a click on it selects it.
    void expectShownWhereItLies(const Timeline::Clip* callout) {
        ASSERT_EQ(timeline()->clips.count(callout), 1u) << "the callout is still in the project";
        const auto link = timeline()->links.find(callout);
        ASSERT_NE(link, timeline()->links.end());
        ASSERT_EQ(link->second.master, video) << "the callout follows the clip under it";
        const long long offset = link->second.offset;
        const Timeline::ClipTiming& master = timeline()->clips.at(video);
        EXPECT_EQ(timeline()->clips.at(callout).timestamp, master.timestamp + offset);
        EXPECT_GE(offset, 0);
        EXPECT_LT(offset, master.duration) << "it starts on the video";

        TestSupport::settle();
        TimelineScene::ClipItem* item = scene()->clipItem(callout);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isVisible());
        const QRectF bounds = item->sceneBoundingRect();
        EXPECT_TRUE(view()->sceneRect().contains(bounds)) << "the timeline scrolls to it";
        EXPECT_DOUBLE_EQ(bounds.left(), scene()->clipItem(video)->sceneBoundingRect().left() + offset)
            << "its item starts where the model starts it";
        view()->ensureVisible(item, 0, 0);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, view()->mapFromScene(bounds.center()));
        EXPECT_TRUE(TestSupport::pumpUntil([&] {
            return timeline()->selection->items == std::set<const Timeline::Clip*>{callout};
        })) << "a click on it selects it";
    }

    std::unique_ptr<EditorCollection::Controller<Overlay::Preset>> callouts;
    const Timeline::Clip* video = nullptr;
};

// Where the callout is dropped on the six-second video.
struct DropRow {
    const char* name;
    long long at;
};

void PrintTo(const DropRow& row, std::ostream* out) { *out << row.name << " at " << row.at << " ms"; }

class LinkedCalloutTest : public SpeedChangeTest, public testing::WithParamInterface<DropRow> {};

TEST_P(LinkedCalloutTest, StaysOnTheTimelineWhereItIsClickedAfterTheClipIsMadeTwiceAsFast) {
    const Timeline::Clip* callout = dropCallout(GetParam().at);
    ASSERT_NE(callout, nullptr);
    {
        SCOPED_TRACE("dropped");
        expectShownWhereItLies(callout);
    }
    typeSpeed("2.00");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->clips.at(video).duration == 3000; }));
    {
        SCOPED_TRACE("twice as fast");
        expectShownWhereItLies(callout);
    }
    const Timeline::ClipTiming fast = timeline()->clips.at(callout);
    for (const auto& [action, ms] : {std::pair{"actionUndo", 6000LL}, {"actionRedo", 3000LL}}) {
        SCOPED_TRACE(action);
        step(action, ms);
        if (HasFatalFailure())
            return;
        expectShownWhereItLies(callout);
    }
    EXPECT_TRUE(timeline()->clips.at(callout) == fast) << "the redo lays the callout out as the speed change did";
}

INSTANTIATE_TEST_SUITE_P(Drops, LinkedCalloutTest,
                         testing::Values(DropRow{"inTheFirstHalf", 2000}, DropRow{"pastTheHalf", 4500},
                                         DropRow{"atTheEnd", 6000}),
                         [](const testing::TestParamInfo<DropRow>& info) { return std::string(info.param.name); });

TEST_F(SpeedChangeTest, CalloutsThatMeetOnceTheClipIsFasterTakeRowsOfTheirOwn) {
    // Apart at first: one ends where the other starts.
    const Timeline::Clip* early = dropCallout(1000);
    ASSERT_NE(early, nullptr);
    const Timeline::Clip* late = dropCallout(4000);
    ASSERT_NE(late, nullptr);
    typeSpeed("2.00");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->clips.at(video).duration == 3000; }));
    const Timeline::ClipTiming first = timeline()->clips.at(early);
    const Timeline::ClipTiming second = timeline()->clips.at(late);
    ASSERT_LT(second.timestamp, first.timestamp + first.duration) << "they meet";
    EXPECT_NE(first.trackLevel, second.trackLevel) << "each on a level of its own";
    TestSupport::settle();
    EXPECT_NE(scene()->clipItem(early)->sceneBoundingRect().top(), scene()->clipItem(late)->sceneBoundingRect().top())
        << "each on a row of its own";
    for (const Timeline::Clip* callout : {early, late}) {
        SCOPED_TRACE(callout == early ? "the early one" : "the late one");
        expectShownWhereItLies(callout);
    }
    step("actionUndo", 6000);
    step("actionRedo", 3000);
    EXPECT_TRUE(timeline()->clips.at(early) == first && timeline()->clips.at(late) == second)
        << "the redo lays them out as the speed change did";
}

TEST_F(SpeedChangeTest, TheSlowMotionToolShowsTheSpeedOfAFasterClip) {
    typeSpeed("2.00");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return timeline()->clips.at(video).duration == 3000; }));
    workspace()->toolActions().value(Tool::SlowMotion)->trigger();
    QSlider* speed = nullptr;
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        speed = workspace()->findChild<QSlider*>(QStringLiteral("speed"));
        return speed && speed->isVisible();
    }));
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return speed->value() == 200; })) << speed->value();
    bool labelled = false;
    for (const QLabel* label : speed->parentWidget()->findChildren<QLabel*>())
        labelled = labelled || label->text() == QLatin1String("200%");
    EXPECT_TRUE(labelled) << "the value reads 200%";
}

}  // namespace
}  // namespace MainWindowTests
