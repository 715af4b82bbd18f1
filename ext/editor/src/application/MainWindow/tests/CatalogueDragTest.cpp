// Dragging from the catalogues in the main window, as a user drags: a tile
// pressed on its collection page, moved past the drag distance and, inside
// the real drag's loop, moved over its target and released there. The
// timeline takes each kind where its drop rules put it, one undo step a
// drop; a place that refuses the kind adds nothing; the player's area adds
// a dropped overlay; the tutorials' gestures are these drags. The user's
// own titles go with their remove button.
#include "CatalogueDrag.h"
#include "MainWindowFixture.h"
#include "PlayerPicture.h"

#include <view/Collection/ButtonItem.h>
#include <view/Collection/CategoryRoles.h>
#include <view/Collection/CollectionItemBase.h>
#include <view/Collection/CollectionSceneBase.h>
#include <view/Collection/CollectionView.h>
#include <view/Collection/CollectionWidget.h>
#include <view/Player/PlayerView.h>
#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/Items/TrackHeaderItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Tutorial/TutorialCalloutsPage.h>
#include <view/Tutorial/TutorialEffectsPage.h>
#include <view/Tutorial/TutorialStickersPage.h>
#include <view/Tutorial/TutorialTitlesPage.h>
#include <view/Tutorial/TutorialTransitionsPage.h>
#include <view/Workspace/EditPanel.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <logic/EditorCollection/Controller.h>
#include <logic/Effect/Registrator.h>
#include <logic/PersistentCollection/PersistentItemController.h>
#include <logic/Transition/Registrator.h>
#include <overlays/Categories.h>
#include <overlays/UserPresets.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/Effect/Object.h>
#include <interface/Effect/Preset.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Transition/Object.h>

#include <appshell/StyleSheets.h>
#include <settings/Folders.h>

#include <EventLoop.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolButton>

#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace MainWindowTests {
namespace {

using namespace EditorCollection;

// Where a drop lands on the timeline: a scene point of a clip, a boundary
// or a track's row.
using TimelinePoint = std::function<QPointF(const TimelineScene&)>;

class CatalogueDragTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        // As the program starts: the collections' owners, the window, the catalogues.
        dropWindow();
        transitionCollections = std::make_unique<Controller<Transition::Object>>();
        overlayCollections = std::make_unique<Controller<Overlay::Preset>>();
        effectCollections = std::make_unique<Controller<Effect::Object>>();
        importCollections = std::make_unique<Controller<Import::Object>>();
        makeWindow();
        // The grid's sizes, its buttons' among them, come from the program's style sheet.
        Korvel::App::ApplyStyleSheet();
        Transition::Registrator().registerTransitions();
        Effect::Registrator().registerVideoEffects();
        // Two of each: the grid has placed its items once the last is away from the origin.
        for (const char* suffix : {"", " 2"}) {
            registerCatalogueItem(CollectionID::TITLES, presetOf(1, std::string("Drag title") + suffix), 3);
            registerCatalogueItem(CollectionID::CALLOUTS, presetOf(2, std::string("Drag callout") + suffix), 3);
            registerCatalogueItem(CollectionID::STICKERS, presetOf(3, std::string("Drag sticker") + suffix), 3);
        }
    }

    void TearDown() override {
        if (window)
            dropWindow();
        importCollections.reset();
        effectCollections.reset();
        overlayCollections.reset();
        transitionCollections.reset();
        qApp->setStyleSheet(QString());
        MainWindowFixture::TearDown();
    }

    WorkspaceWidget* workspace() const { return child<WorkspaceWidget>("workspaceWidget"); }
    TimelineScene* timelineScene() const { return child<TimelineWidget>("timeline")->timelineScene(); }
    QGraphicsView* timelineView() const { return timelineScene()->views().front(); }

    // The first item of the collection, on its page, and where to press it.
    EditorCollection::CollectionItemBase* openItem(const char* collection, void (WorkspaceWidget::*open)()) {
        (workspace()->*open)();
        shownCollection = workspace()->findChild<CollectionWidget*>(QString::fromLatin1(collection));
        if (!shownCollection)
            return nullptr;
        const QList<EditorCollection::CollectionItemBase*> items = placedItems(shownCollection);
        if (items.isEmpty())
            return nullptr;
        shownCollection->collectionView()->ensureVisible(items.first(), 0, 0);
        return items.first();
    }
    QPoint pressPoint(const EditorCollection::CollectionItemBase* item) const {
        return tilePressPoint(*shownCollection, *item);
    }
    // Drags the item onto the timeline's scene point.
    bool dragToTimeline(EditorCollection::CollectionItemBase* item, const TimelinePoint& at) {
        const QPointF point = at(*timelineScene());
        // Away from the view's edges, where a drag scrolls the view.
        timelineView()->centerOn(point);
        return dragFromTo(shownCollection->collectionView()->viewport(), pressPoint(item), timelineView()->viewport(),
                          timelineView()->mapFromScene(point));
    }
    bool dragTo(EditorCollection::CollectionItemBase* item, QWidget* target) {
        return dragFromTo(shownCollection->collectionView()->viewport(), pressPoint(item), target,
                          target->rect().center());
    }

    // Two generated clips of two seconds on the main track, each with its sound.
    void addTwoClips() {
        addClip(clip(2));
        addClip(clip(2));
        ASSERT_EQ(timeline()->trackTiming(TrackTypes::MainVideo).size(), 2u);
        // The adding's last changes are in its undo step before a drop makes its own.
        ASSERT_TRUE(lengthBecomes(4000));
        TestSupport::settle();
    }
    const Timeline::Clip* mainClip(int index) const {
        const auto track = timeline()->trackTiming(TrackTypes::MainVideo);
        auto found = track.begin();
        std::advance(found, index);
        return found->second;
    }
    std::vector<const Timeline::Clip*> clipsOn(TrackTypes::TrackType track) const {
        std::vector<const Timeline::Clip*> clips;
        for (const auto& [start, clip] : timeline()->trackTiming(track))
            clips.push_back(clip);
        return clips;
    }
    int transitionCount() const {
        int count = 0;
        for (const auto& [clip, timing] : timeline()->clips)
            count += clip->transition != nullptr;
        return count;
    }
    bool undo() {
        QAction* action = child<QAction>("actionUndo");
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        TestSupport::settle();
        return true;
    }

    std::unique_ptr<Controller<Transition::Object>> transitionCollections;
    std::unique_ptr<Controller<Overlay::Preset>> overlayCollections;
    std::unique_ptr<Controller<Effect::Object>> effectCollections;
    std::unique_ptr<Controller<Import::Object>> importCollections;
    CollectionWidget* shownCollection = nullptr;
};

// The boundary of the first two main-track clips, in the middle of their row.
QPointF boundaryOfTwoClips(const TimelineScene& scene) {
    const Timeline::Object* timeline = scene.timeline();
    const Timeline::Clip* first = timeline->trackTiming(TrackTypes::MainVideo).begin()->second;
    const QRectF item = scene.clipItem(first)->sceneBoundingRect();
    return QPointF(item.right(), item.center().y());
}

QPointF middleOfFirstVideoClip(const TimelineScene& scene) {
    const Timeline::Clip* clip = scene.timeline()->trackTiming(TrackTypes::MainVideo).begin()->second;
    return scene.clipItem(clip)->sceneBoundingRect().center();
}

// A point of the title track's row over the first main-track clip.
QPointF titleTrackOverFirstClip(const TimelineScene& scene) {
    const QRectF row = scene.trackInfo(TrackTypes::Titles).header->sceneBoundingRect();
    return QPointF(middleOfFirstVideoClip(scene).x(), row.center().y());
}

// The callout of the tutorial page, made hidden over the window.
template <class Page>
QString dropArrowText(QWidget* window) {
    Page page(window);
    auto* label = page.template findChild<QLabel*>(QStringLiteral("dropArrow"));
    return label ? label->text() : QString();
}

TEST_F(CatalogueDragTest, EachTutorialsGestureAddsItsItemOnceWithOneUndoStep) {
    addTwoClips();
    const auto titlesOn = [this] { return clipsOn(TrackTypes::Titles).size(); };
    const auto effectsOfFirst = [this] { return mainClip(0)->effects.size(); };
    struct Row {
        const char* tutorial;
        std::function<QString(QWidget*)> text;
        const char* expected;
        const char* collection;
        void (WorkspaceWidget::*open)();
        TimelinePoint target;
        std::function<std::size_t()> count;
    };
    const std::vector<Row> rows = {
        {"transitions", dropArrowText<TutorialTransitionsPage>,
         "To add a transition, drag it between the clips you want to join", "transitionCollection",
         &WorkspaceWidget::gotoTransitionsPage, boundaryOfTwoClips,
         [this] { return static_cast<std::size_t>(mainClip(0)->transition != nullptr); }},
        {"effects", dropArrowText<TutorialEffectsPage>,
         "To apply an effect, drag it onto a clip", "effectsCollection", &WorkspaceWidget::gotoEffectsPage,
         middleOfFirstVideoClip, effectsOfFirst},
        {"titles", dropArrowText<TutorialTitlesPage>,
         "To add a title, drag it onto the title track", "tileCollection", &WorkspaceWidget::gotoTitlesPage,
         titleTrackOverFirstClip, titlesOn},
        {"callouts", dropArrowText<TutorialCalloutsPage>,
         "To add a callout, drag it onto the title track", "calloutCollection", &WorkspaceWidget::gotoCalloutsPage,
         titleTrackOverFirstClip, titlesOn},
        {"stickers", dropArrowText<TutorialStickersPage>,
         "To add a sticker, drag it onto the title track", "stickerCollection", &WorkspaceWidget::gotoStickersPage,
         titleTrackOverFirstClip, titlesOn},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tutorial);
        // The page's own words for the gesture.
        EXPECT_EQ(row.text(window.get()), QString::fromLatin1(row.expected));

        EditorCollection::CollectionItemBase* item = openItem(row.collection, row.open);
        ASSERT_NE(item, nullptr);
        const std::size_t before = row.count();
        const int clipsBefore = clipCount();
        ASSERT_TRUE(dragToTimeline(item, row.target));
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return row.count() == before + 1; }))
            << "had " << before << ", has " << row.count();
        TestSupport::settle();
        EXPECT_EQ(row.count(), before + 1) << "added once";

        ASSERT_TRUE(undo());
        EXPECT_EQ(row.count(), before) << "one undo step takes the drop back";
        EXPECT_EQ(clipCount(), clipsBefore) << "and nothing before it";
    }
}

TEST_F(CatalogueDragTest, AKindReleasedWhereItIsRefusedAddsNothing) {
    addTwoClips();
    const Timeline::Clip* audio = nullptr;
    for (const auto& [clip, timing] : timeline()->clips)
        if (clip->type == Timeline::Clip::Audio)
            audio = clip;
    ASSERT_NE(audio, nullptr) << "the clips have sound";
    const auto onAudio = [audio](const TimelineScene& scene) { return scene.clipItem(audio)->sceneBoundingRect().center(); };
    const auto unchanged = [this] {
        std::vector<std::size_t> state{static_cast<std::size_t>(clipCount()),
                                       static_cast<std::size_t>(transitionCount())};
        for (const auto& [clip, timing] : timeline()->clips)
            state.push_back(clip->effects.size());
        return state;
    };
    const std::vector<std::size_t> before = unchanged();

    EditorCollection::CollectionItemBase* transition =
        openItem("transitionCollection", &WorkspaceWidget::gotoTransitionsPage);
    ASSERT_NE(transition, nullptr);
    ASSERT_TRUE(dragTo(transition, child<PlayerView>("playerView"))) << "the player takes no transition";
    EditorCollection::CollectionItemBase* effect = openItem("effectsCollection", &WorkspaceWidget::gotoEffectsPage);
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(dragToTimeline(effect, onAudio)) << "a video effect on a sound clip";
    ASSERT_TRUE(dragTo(effect, child<PlayerView>("playerView")));
    TestSupport::settle();
    EXPECT_EQ(unchanged(), before);
    EXPECT_EQ(transitionCount(), 0);
}

TEST_F(CatalogueDragTest, ATransitionOnAnEmptyTimelineIsRefused) {
    EditorCollection::CollectionItemBase* transition =
        openItem("transitionCollection", &WorkspaceWidget::gotoTransitionsPage);
    ASSERT_NE(transition, nullptr);
    ASSERT_TRUE(dragToTimeline(transition, [](const TimelineScene&) { return QPointF(500, 20); }));
    TestSupport::settle();
    EXPECT_EQ(clipCount(), 0);
    EXPECT_FALSE(undo()) << "nothing to take back";
}

TEST_F(CatalogueDragTest, ASampleMediaTileDragsItsClipOntoTheTimeline) {
    auto* sample = new Import::Object;
    sample->tag = "Drag sample";
    sample->location = clip(2).toStdString();
    sample->kind = 2;
    registerCatalogueItem(CollectionID::IMPORTS, sample, 3, "sample_video");
    auto* other = new Import::Object(*sample);
    other->tag = "Drag sample 2";
    registerCatalogueItem(CollectionID::IMPORTS, other, 3, "sample_video");
    EditorCollection::CollectionItemBase* tile = nullptr;
    workspace()->gotoAddMediaPage();
    shownCollection = workspace()->findChild<CollectionWidget*>(QStringLiteral("addMediaCollection"));
    ASSERT_NE(shownCollection, nullptr);
    for (EditorCollection::CollectionItemBase* item : placedItems(shownCollection, 2))
        if (item->tag() == "Drag sample")
            tile = item;
    ASSERT_NE(tile, nullptr);
    shownCollection->collectionView()->ensureVisible(tile, 0, 0);
    TestSupport::settle();

    bool dragging = false;
    ASSERT_TRUE(dragFromTo(shownCollection->collectionView()->viewport(), pressPoint(tile), timelineView()->viewport(),
                           timelineView()->viewport()->rect().center(), &dragging));
    EXPECT_TRUE(dragging);
    EXPECT_TRUE(TestSupport::pumpUntil([this] { return clipCount() > 0; }));
    bool fromSample = false;
    for (const auto& [clip, timing] : timeline()->clips)
        fromSample |= clip->file && clip->file->path && QString(*clip->file->path) == QString::fromStdString(sample->location);
    EXPECT_TRUE(fromSample);
    ASSERT_TRUE(lengthBecomes(2000));
    TestSupport::settle();
    ASSERT_TRUE(undo());
    EXPECT_EQ(clipCount(), 0) << "one undo step takes the drop back";
}

TEST_F(CatalogueDragTest, ASampleNotOnDiskYetDoesNotDrag) {
    for (const char* tag : {"Far sample", "Far sample 2"}) {
        auto* sample = new Import::Object;
        sample->tag = tag;
        sample->kind = 2;
        sample->location = QDir(sandbox.makeFolder(QStringLiteral("downloads"))).filePath(tag).toStdString() + ".mp4";
        sample->remoteUrl = "https://example.org/sample.mp4";
        registerCatalogueItem(CollectionID::IMPORTS, sample, 3, "sample_video");
    }
    workspace()->gotoAddMediaPage();
    shownCollection = workspace()->findChild<CollectionWidget*>(QStringLiteral("addMediaCollection"));
    ASSERT_NE(shownCollection, nullptr);
    const QList<EditorCollection::CollectionItemBase*> items = placedItems(shownCollection, 2);
    ASSERT_FALSE(items.isEmpty());
    bool dragging = true;
    ASSERT_TRUE(dragFromTo(shownCollection->collectionView()->viewport(), pressPoint(items.first()),
                           timelineView()->viewport(), timelineView()->viewport()->rect().center(), &dragging));
    TestSupport::settle();
    EXPECT_FALSE(dragging);
    EXPECT_EQ(clipCount(), 0);
}

TEST_F(CatalogueDragTest, AnOverlayReleasedOverThePlayerBecomesAnOverlayClip) {
    addTwoClips();
    EditorCollection::CollectionItemBase* sticker = openItem("stickerCollection", &WorkspaceWidget::gotoStickersPage);
    ASSERT_NE(sticker, nullptr);
    ASSERT_TRUE(dragTo(sticker, child<PlayerView>("playerView")));
    int overlays = 0;
    EXPECT_TRUE(TestSupport::pumpUntil([&] {
        overlays = 0;
        for (const auto& [clip, timing] : timeline()->clips)
            overlays += clip->overlay && clip->overlay->type == 3;
        return overlays > 0;
    }));
    TestSupport::settle();
    EXPECT_EQ(overlays, 1);
}

TEST_F(CatalogueDragTest, AnEffectDroppedUnderASelectedTitleShowsInThePlayerAtOnce) {
    addClip(clip(4));
    ASSERT_TRUE(lengthBecomes(4000));
    const Timeline::Clip* video = mainClip(0);
    const Timeline::Clip* title =
        addStockOverlay([](const Overlay::Preset& preset) { return preset.tag == "SimpleText"; }, 0);
    ASSERT_NE(title, nullptr);
    seek(1000);
    select(title);
    // Opened in the player with the pencil button.
    QTest::mouseClick(child<EditPanel>("editPanel")->findChild<QToolButton*>(QStringLiteral("editButton")),
                      Qt::LeftButton);
    const PlayerView& player = *child<PlayerView>("playerView");
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return player.sceneView()->isVisible(); })) << "the title opens";
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !PlayerPicture(player).isNull(); }));
    TestSupport::settle();
    const QImage before = PlayerPicture(player);

    workspace()->gotoEffectsPage();
    shownCollection = workspace()->findChild<CollectionWidget*>(QStringLiteral("effectsCollection"));
    ASSERT_NE(shownCollection, nullptr);
    EditorCollection::CollectionItemBase* edges = nullptr;
    for (EditorCollection::CollectionItemBase* item : placedItems(shownCollection, 2))
        if (item->tag() == Effect::Preset::FindEdges)
            edges = item;
    ASSERT_NE(edges, nullptr);
    shownCollection->collectionView()->ensureVisible(edges, 0, 0);
    TestSupport::settle();
    ASSERT_TRUE(dragToTimeline(edges, middleOfFirstVideoClip));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return video->effects.size() == 1; })) << "the clip takes the effect";
    EXPECT_EQ(timeline()->selection->items.count(title), 1u) << "the title stays selected";
    ASSERT_TRUE(player.sceneView()->isVisible()) << "the title stays open";

    int differing = 0;
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return (differing = DifferingPixels(PlayerPicture(player), before)) >= 20 * AlikePixels(before); },
        std::chrono::seconds(8)))
        << "the player shows the effect with no other click: " << differing << " pixels changed";
}

TEST_F(CatalogueDragTest, APressThatBecameADragStartsNoPreview) {
    addTwoClips();
    EditorCollection::CollectionItemBase* transition =
        openItem("transitionCollection", &WorkspaceWidget::gotoTransitionsPage);
    ASSERT_NE(transition, nullptr);
    int clicks = 0;
    QObject::connect(transition, &EditorCollection::CollectionItemBase::clicked, [&] { ++clicks; });
    ASSERT_TRUE(dragToTimeline(transition, boundaryOfTwoClips));
    // Released on its own tile after a drag, too.
    QWidget* grid = shownCollection->collectionView()->viewport();
    ASSERT_TRUE(dragFromTo(grid, pressPoint(transition), grid, pressPoint(transition)));
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, pressPoint(transition));
    EXPECT_EQ(clicks, 1) << "a press released on the tile still clicks";
}

// The user's own titles, saved in the user's folder and listed under
// "My Titles", go with their remove button.
class UserTitleRemovalTest : public CatalogueDragTest {
protected:
    void SetUp() override {
        CatalogueDragTest::SetUp();
        if (IsSkipped())
            return;
        saved = std::make_unique<PersistentItemController<Overlay::Preset>>(Settings::userOverlaysPath(),
                                                                           Settings::downloadableResourcesPath());
        PubSub::publish(RegisterCategoriesRequest<Overlay::Preset>(CollectionID::TITLES,
                                                                   {"category_test", Overlay::MY_TITLES},
                                                                   "category_test"));
        Overlay::Preset mine;
        mine.type = 1;
        mine.tag = "Drag title";
        ASSERT_EQ(Overlay::saveUserPreset(&mine, QStringLiteral("Mine")), Overlay::SaveOutcome::Saved);

        // The user picks "My Titles" in the page's category list.
        workspace()->gotoTitlesPage();
        shownCollection = workspace()->findChild<CollectionWidget*>(QStringLiteral("tileCollection"));
        QListView* list = shownCollection->categoryList();
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data(CategoryKeyRole).toString() == QString::fromStdString(Overlay::MY_TITLES))
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        }
        ASSERT_TRUE(TestSupport::pumpUntil([this] {
            const QList<EditorCollection::CollectionItemBase*> items = shownCollection->scene()->currentItems();
            return items.size() == 1 && items.first()->name() == QStringLiteral("Mine");
        }));
        title = shownCollection->scene()->currentItems().first();
        // Other test programs save titles in the same folder at the same
        // time: this test follows its own title's bundle.
        bundle = QDir(Settings::userOverlaysPath()).filePath(QString::fromStdString(title->tag()));
        ASSERT_TRUE(bundleSaved()) << bundle.toStdString();
        shownCollection->collectionView()->ensureVisible(title, 0, 0);
    }
    void TearDown() override {
        CatalogueDragTest::TearDown();
        saved.reset();
        if (!bundle.isEmpty())
            QDir(bundle).removeRecursively();
    }

    bool bundleSaved() const { return QFileInfo(bundle).isDir(); }
    int listedUserTitles() const {
        int count = 0;
        for (const QGraphicsItem* item : shownCollection->scene()->items())
            if (const auto* tile = dynamic_cast<const EditorCollection::CollectionItemBase*>(item))
                count += tile->name() == QStringLiteral("Mine");
        return count;
    }
    // The remove button, shown once the mouse is over the title.
    QPoint removeButtonPoint() {
        QGraphicsView* view = shownCollection->collectionView();
        moveMouse(view->viewport(), pressPoint(title), Qt::NoButton);
        TestSupport::pumpUntil([this] { return title->removeButton()->isVisible(); });
        const QRectF button = title->removeButton()->sceneBoundingRect();
        return view->mapFromScene(button.center());
    }

    std::unique_ptr<PersistentItemController<Overlay::Preset>> saved;
    EditorCollection::CollectionItemBase* title = nullptr;
    QString bundle;
};

TEST_F(UserTitleRemovalTest, TheRemoveButtonTakesTheTitleOffTheGridAndTheDisk) {
    const QPoint button = removeButtonPoint();
    ASSERT_TRUE(title->removeButton()->isVisible()) << "the button shows over the user's title";
    QTest::mouseClick(shownCollection->collectionView()->viewport(), Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_TRUE(TestSupport::pumpUntil([this] { return listedUserTitles() == 0; }));
    EXPECT_FALSE(bundleSaved());
}

TEST_F(UserTitleRemovalTest, APressOnTheButtonReleasedElsewhereRemovesNothing) {
    const QPoint button = removeButtonPoint();
    QWidget* grid = shownCollection->collectionView()->viewport();
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, button);
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, grid->rect().bottomRight() - QPoint(2, 2));
    TestSupport::settle();
    EXPECT_EQ(listedUserTitles(), 1);
    EXPECT_TRUE(bundleSaved());
}

}  // namespace
}  // namespace MainWindowTests
