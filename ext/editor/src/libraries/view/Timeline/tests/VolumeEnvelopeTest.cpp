// The volume envelope of an audio clip edited with the mouse, the point
// commands and the context menu: what each gesture commits to the model
// clip, the limits of the drags, the percent shown, and what undo gives
// back.
#include "ContextMenuReader.h"
#include "EnvelopeFixture.h"

#include "view/Timeline/Items/TransformationEnvelopeDecoration.h"
#include "view/Timeline/Items/VolumeEnvelopeDecoration.h"

#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QToolTip>

#include <utility>

namespace TimelineViewTests {
namespace {

using Keys = std::vector<std::pair<double, double>>;
using Decoration = TimelineScene::VolumeEnvelopeDecoration;

Envelope::Volume* volumeOf(const Keys& keys) {
    auto* envelope = new Envelope::Volume;
    envelope->defaultValue = 1.0;
    for (const auto& [step, value] : keys) {
        Envelope::Volume::Key key;
        key.step = step;
        key.value = value;
        envelope->addKeyValue(key);
    }
    return envelope;
}

Keys keysOf(const Envelope::Volume* envelope) {
    Keys keys;
    if (envelope)
        for (const auto& key : envelope->keyValues())
            keys.emplace_back(key.step, key.value);
    return keys;
}

// 10 s of audio on the main audio track at 2 s: the minimal gap is 0.001.
constexpr long long clipStart = 2000;
constexpr long long clipLength = 10000;
constexpr double gap = 0.001;

class VolumeEnvelopeTest : public EnvelopeTest {
public:
    const Timeline::Clip* audio(const Keys& keys) {
        clip = addClip(TrackTypes::MainAudio, clipStart, clipLength, [&](Timeline::Clip& c) {
            if (!keys.empty())
                c.volumeEnvelope = volumeOf(keys);
        });
        return clip;
    }
    Decoration& decoration() { return *scene().volumeEnvelopeDecoration(); }
    const QGraphicsItem* handle(std::size_t index) { return decoration().handles().at(index).data(); }
    Keys stored() { return keysOf(clip->volumeEnvelope); }

    // The volumes in scene y: 100 % on the band's top, 0 on its bottom.
    QRectF band() {
        TimelineScene::ClipItem* shown = item(clip);
        const QRectF painted = shown->paintedRect();
        const int half = shown->envelopeHandlePixmap().rect().height() / 2;
        return shown->mapRectToScene(
            QRectF(painted.left(), painted.top() + half, painted.width(), painted.height() - 2 * half));
    }
    QPointF pointOf(double step, double volume) {
        const QRectF r = band();
        return QPointF(clipStart + clipLength * step, r.bottom() - r.height() * volume);
    }
    double volumeAt(const QPointF& at) { return (band().bottom() - at.y()) / band().height(); }
    double stepAt(const QPointF& at) { return (at.x() - clipStart) / clipLength; }

    const Timeline::Clip* clip = nullptr;
};

TEST_F(VolumeEnvelopeTest, AClipWithoutEnvelopeShowsFullVolumeAndItsFirstDragCommitsBothEndKeys) {
    audio({});
    ASSERT_EQ(decoration().target(), item(clip));
    ASSERT_EQ(decoration().handles().size(), 2u);
    EXPECT_EQ(handle(0)->scenePos(), pointOf(0, 1.0));
    EXPECT_EQ(handle(1)->scenePos(), pointOf(1, 1.0));
    EXPECT_TRUE(handle(0)->isVisible());
    EXPECT_EQ(handle(0)->toolTip(), QStringLiteral("100%"));
    EXPECT_FALSE(decoration().isModified());

    QSignalSpy started(&scene(), &TimelineScene::editStarted);
    QSignalSpy finished(&scene(), &TimelineScene::editFinished);
    drag(handle(1)->scenePos(), QPoint(0, 12));
    const double volume = volumeAt(scenePoint(released));
    EXPECT_TRUE(sameKeys(stored(), {{0, 1.0}, {1, volume}}));
    EXPECT_LT(volume, 1.0);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(scene().editInProgress());
    EXPECT_FALSE(item(clip)->data(1).toBool());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The playhead went to the dragged key's time.
    EXPECT_EQ(timeline->composition->marker->position, clipStart + clipLength);

    undo();
    EXPECT_EQ(clip->volumeEnvelope, nullptr);
    ASSERT_EQ(decoration().handles().size(), 2u);
    EXPECT_EQ(handle(1)->scenePos(), pointOf(1, 1.0));
}

// Where the drag starts: a handle, or the line at a step.
struct DragRow {
    const char* name;
    Keys keys;
    int handle;  // -1: the line
    double lineStep;
    QPoint by;
    // The keys committed, given the test with the press and release points.
    std::function<Keys(VolumeEnvelopeTest&, const QPointF& press, const QPointF& release)> expected;
};

class VolumeDragTest : public VolumeEnvelopeTest, public testing::WithParamInterface<DragRow> {};

TEST_P(VolumeDragTest, CommitsTheDraggedKeysWithinTheirLimits) {
    const DragRow& row = GetParam();
    audio(row.keys);
    QPointF at;
    if (row.handle >= 0) {
        at = handle(static_cast<std::size_t>(row.handle))->scenePos();
    } else {
        at = pointOf(row.lineStep, decoration().currentEnvelope().valueAt(row.lineStep));
    }
    const QPointF press = scenePoint(windowPoint(at));
    const int before = changes.count;
    drag(at, row.by);
    EXPECT_EQ(changes.count, before + 1) << "one commit per drag";
    EXPECT_TRUE(sameKeys(stored(), row.expected(*this, press, scenePoint(released))));

    undo();
    EXPECT_TRUE(sameKeys(stored(), row.keys));
}

double clamped(double volume) {
    return std::min(1.0, std::max(0.0, volume));
}

INSTANTIATE_TEST_SUITE_P(
    Drags, VolumeDragTest,
    testing::Values(
        DragRow{"FirstHandleMovesOnlyUpAndDown", {{0, 0.8}, {1, 1}}, 0, 0, QPoint(120, 15),
                [](VolumeEnvelopeTest& t, const QPointF&, const QPointF& release) {
                    return Keys{{0, clamped(t.volumeAt(release))}, {1, 1}};
                }},
        DragRow{"LastHandleStopsAtFullVolume", {{0, 1}, {1, 0.5}}, 1, 0, QPoint(-40, -300),
                [](VolumeEnvelopeTest&, const QPointF&, const QPointF&) { return Keys{{0, 1}, {1, 1.0}}; }},
        DragRow{"LastHandleStopsAtSilence", {{0, 1}, {1, 0.5}}, 1, 0, QPoint(0, 300),
                [](VolumeEnvelopeTest&, const QPointF&, const QPointF&) { return Keys{{0, 1}, {1, 0.0}}; }},
        DragRow{"InnerHandleMovesInTimeAndVolume", {{0, 1}, {0.3, 0.5}, {1, 1}}, 1, 0, QPoint(50, -10),
                [](VolumeEnvelopeTest& t, const QPointF&, const QPointF& release) {
                    return Keys{{0, 1}, {t.stepAt(release), clamped(t.volumeAt(release))}, {1, 1}};
                }},
        DragRow{"InnerHandleStopsTheGapBeforeItsRightNeighbour",
                {{0, 1}, {0.3, 0.5}, {0.5, 0.5}, {1, 1}},
                1,
                0,
                QPoint(400, 0),
                [](VolumeEnvelopeTest& t, const QPointF&, const QPointF& release) {
                    return Keys{{0, 1}, {0.5 - gap, clamped(t.volumeAt(release))}, {0.5, 0.5}, {1, 1}};
                }},
        DragRow{"InnerHandleStopsTheGapAfterItsLeftNeighbour", {{0, 1}, {0.3, 0.5}, {1, 1}}, 1, 0,
                QPoint(-400, 0),
                [](VolumeEnvelopeTest& t, const QPointF&, const QPointF& release) {
                    return Keys{{0, 1}, {gap, clamped(t.volumeAt(release))}, {1, 1}};
                }},
        DragRow{"SegmentRisesUntilAKeyReachesFullVolume", {{0, 0.5}, {1, 0.8}}, -1, 0.5, QPoint(30, -300),
                [](VolumeEnvelopeTest&, const QPointF&, const QPointF&) {
                    return Keys{{0, 0.7}, {1, 1.0}};
                }},
        DragRow{"SegmentFallsUntilAKeyReachesSilence", {{0, 0.5}, {1, 0.8}}, -1, 0.5, QPoint(0, 300),
                [](VolumeEnvelopeTest&, const QPointF&, const QPointF&) {
                    return Keys{{0, 0.0}, {1, 0.3}};
                }},
        DragRow{"SegmentMovesBothKeysByThePointersTravel", {{0, 0.5}, {0.5, 0.6}, {1, 0.8}}, -1, 0.25,
                QPoint(0, -4),
                [](VolumeEnvelopeTest& t, const QPointF& press, const QPointF& release) {
                    const double shift = t.volumeAt(release) - t.volumeAt(press);
                    return Keys{{0, 0.5 + shift}, {0.5, 0.6 + shift}, {1, 0.8}};
                }}),
    [](const testing::TestParamInfo<DragRow>& info) { return std::string(info.param.name); });

TEST_F(VolumeEnvelopeTest, AClickOrADoubleClickOnAHandleCommitsNothing) {
    audio({{0, 1}, {0.5, 0.4}, {1, 1}});
    QSignalSpy started(&scene(), &TimelineScene::editStarted);
    QSignalSpy finished(&scene(), &TimelineScene::editFinished);
    const int before = changes.count;
    const QPoint at = windowPoint(handle(1)->scenePos());
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(changes.count, before);
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(scene().editInProgress());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(sameKeys(stored(), {{0, 1}, {0.5, 0.4}, {1, 1}}));
}

TEST_F(VolumeEnvelopeTest, ARightPressOrADoubleClickOnTheLineStartsNothing) {
    audio({{0, 1}, {0.5, 0.4}, {1, 1}});
    int opened = 0;
    QObject::connect(&scene(), &TimelineScene::clipEditRequested, [&opened] { ++opened; });
    const int before = changes.count;

    const QPoint onHandle = windowPoint(handle(1)->scenePos());
    closeContextMenuOnceShown();
    QTest::mousePress(window(), Qt::RightButton, Qt::NoModifier, onHandle);
    EXPECT_FALSE(scene().editInProgress());
    EXPECT_NE(scene().mouseGrabberItem() ? scene().mouseGrabberItem()->topLevelItem() : nullptr, handle(1))
        << "the press goes on to the items below";
    QTest::mouseRelease(window(), Qt::RightButton, Qt::NoModifier, onHandle);

    // The line takes the double click: the clip's editor does not open.
    QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, windowPoint(pointOf(0.25, 0.7)));
    EXPECT_EQ(opened, 0);
    // Off the line the clip opens in its editor.
    QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, windowPoint(pointOf(0.75, 0.2)));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(changes.count, before);
    EXPECT_TRUE(sameKeys(stored(), {{0, 1}, {0.5, 0.4}, {1, 1}}));
}

TEST_F(VolumeEnvelopeTest, TheDraggedVolumeShowsInPercentOnTheLine) {
    audio({{0, 1}, {0.5, 0.4}, {1, 1}});
    const QPoint from = windowPoint(handle(1)->scenePos());
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window(), from + QPoint(0, -8));
    ASSERT_TRUE(scene().editInProgress());
    const double volume = volumeAt(scenePoint(from + QPoint(0, -8)));
    EXPECT_EQ(QToolTip::text(), Decoration::percentText(volume));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, -8));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(VolumeEnvelopeTest, HandleTooltipsTruncateThePercent) {
    const std::pair<double, const char*> rows[] = {
        {0.999, "99%"}, {0.57, "57%"}, {0.756, "75%"}, {1.0, "100%"}, {0.0, "0%"}, {0.29, "29%"}};
    audio({});
    for (const auto& [volume, text] : rows) {
        changeClip(clip, [volume = volume](Timeline::Clip& c) { c.volumeEnvelope = volumeOf({{0.5, volume}}); });
        ASSERT_EQ(decoration().handles().size(), 3u);
        EXPECT_EQ(handle(1)->toolTip(), QString::fromLatin1(text)) << volume;
    }
}

// A point command on a clip with `keys` and what the clip holds after it.
struct CommandRow {
    const char* name;
    Keys keys;
    std::function<void(VolumeEnvelopeTest&, Decoration&)> act;
    Keys expected;
    int commits;
};

class VolumeCommandTest : public VolumeEnvelopeTest, public testing::WithParamInterface<CommandRow> {
public:
    QPointF at(double step) { return pointOf(step, 0.5); }
};

TEST_P(VolumeCommandTest, CommitsOnceAndUndoesInOneStep) {
    const CommandRow& row = GetParam();
    audio(row.keys);
    const int before = changes.count;
    const int steps = undoSteps();
    row.act(static_cast<VolumeEnvelopeTest&>(*this), decoration());
    EXPECT_EQ(changes.count - before, row.commits);
    EXPECT_TRUE(sameKeys(stored(), row.expected));
    if (row.commits == 0) {
        EXPECT_EQ(undoSteps(), steps);
        return;
    }
    undo();
    EXPECT_TRUE(sameKeys(stored(), row.keys));
}

VolumeCommandTest& self(VolumeEnvelopeTest& test) {
    return static_cast<VolumeCommandTest&>(test);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, VolumeCommandTest,
    testing::Values(
        CommandRow{"AddTakesTheValueOnTheLine", {{0, 1}, {0.2, 0.6}, {1, 1}},
                   [](VolumeEnvelopeTest& t, Decoration& d) { d.addPoint(self(t).at(0.4)); },
                   {{0, 1}, {0.2, 0.6}, {0.4, 0.7}, {1, 1}}, 1},
        CommandRow{"AddToAClipWithoutEnvelopeWritesTheEndKeys", {},
                   [](VolumeEnvelopeTest& t, Decoration& d) { d.addPoint(self(t).at(0.4)); },
                   {{0, 1}, {0.4, 1}, {1, 1}}, 1},
        CommandRow{"AddWithinTheGapOfAKeyDoesNothing", {{0, 1}, {0.2, 0.6}, {1, 1}},
                   [](VolumeEnvelopeTest& t, Decoration& d) { d.addPoint(self(t).at(0.2 + gap / 2)); },
                   {{0, 1}, {0.2, 0.6}, {1, 1}}, 0},
        CommandRow{"RemoveTakesTheKeyOut", {{0, 1}, {0.2, 0.6}, {0.7, 0.3}, {1, 1}},
                   [](VolumeEnvelopeTest& t, Decoration& d) { d.removePoint(self(t).handle(2)); },
                   {{0, 1}, {0.2, 0.6}, {1, 1}}, 1},
        CommandRow{"ResetPutsTheKeyOnItsNeighboursLine", {{0, 1}, {0.25, 0.2}, {1, 0.5}},
                   [](VolumeEnvelopeTest& t, Decoration& d) { d.resetPoint(self(t).handle(1)); },
                   {{0, 1}, {0.25, 0.875}, {1, 0.5}}, 1},
        CommandRow{"ClearDropsTheEnvelope", {{0, 1}, {0.25, 0.2}, {1, 0.5}},
                   [](VolumeEnvelopeTest&, Decoration& d) { d.clearPoints(); }, {}, 1},
        CommandRow{"PasteAtAFreePlaceAddsAKeyWithTheValue", {{0, 1}, {0.25, 0.2}, {1, 0.5}},
                   [](VolumeEnvelopeTest& t, Decoration& d) {
                       d.copyPoint(self(t).handle(1));
                       d.pastePoint(self(t).at(0.6));
                   },
                   {{0, 1}, {0.25, 0.2}, {0.6, 0.2}, {1, 0.5}}, 1},
        CommandRow{"PasteJustAfterAKeyGivesThatKeyTheValue", {{0, 1}, {0.25, 0.2}, {0.5, 0.9}, {1, 0.5}},
                   [](VolumeEnvelopeTest& t, Decoration& d) {
                       d.copyPoint(self(t).handle(2));
                       d.pastePoint(self(t).at(0.25 + gap / 2));
                   },
                   {{0, 1}, {0.25, 0.9}, {0.5, 0.9}, {1, 0.5}}, 1},
        CommandRow{"PasteJustBeforeAKeyGivesThatKeyTheValue", {{0, 1}, {0.25, 0.2}, {0.5, 0.9}, {1, 0.5}},
                   [](VolumeEnvelopeTest& t, Decoration& d) {
                       d.copyPoint(self(t).handle(1));
                       d.pastePoint(self(t).at(0.5 - gap / 2));
                   },
                   {{0, 1}, {0.25, 0.2}, {0.5, 0.2}, {1, 0.5}}, 1},
        // Stored keys without the end keys: the handles show the end keys
        // too, and every command means the key of its handle.
        CommandRow{"RemoveOnAnEnvelopeWithoutEndKeysTakesTheShownKey", {{0.2, 0.4}, {0.6, 0.8}},
                   [](VolumeEnvelopeTest& t, Decoration& d) { d.removePoint(self(t).handle(1)); },
                   {{0, 1}, {0.6, 0.8}, {1, 1}}, 1},
        CommandRow{"ResetOnAnEnvelopeWithoutEndKeysResetsTheShownKey", {{0.2, 0.4}, {0.6, 0.8}},
                   [](VolumeEnvelopeTest& t, Decoration& d) { d.resetPoint(self(t).handle(1)); },
                   {{0, 1}, {0.2, 1.0 - 0.2 / 0.6 * 0.2}, {0.6, 0.8}, {1, 1}}, 1},
        CommandRow{"CopyOnAnEnvelopeWithoutEndKeysCopiesTheShownKey", {{0.2, 0.4}, {0.6, 0.8}},
                   [](VolumeEnvelopeTest& t, Decoration& d) {
                       d.copyPoint(self(t).handle(2));
                       d.pastePoint(self(t).at(0.4));
                   },
                   {{0, 1}, {0.2, 0.4}, {0.4, 0.8}, {0.6, 0.8}, {1, 1}}, 1}),
    [](const testing::TestParamInfo<CommandRow>& info) { return std::string(info.param.name); });

TEST_F(VolumeEnvelopeTest, EndHandlesAreNoPointsAndClearingShowsFullVolumeAgain) {
    audio({{0, 0.5}, {0.4, 0.2}, {1, 0.5}});
    EXPECT_FALSE(decoration().isPoint(handle(0)));
    EXPECT_TRUE(decoration().isPoint(handle(1)));
    EXPECT_FALSE(decoration().isPoint(handle(2)));
    EXPECT_TRUE(decoration().isEnvelope(decoration().envelopePath()));
    EXPECT_FALSE(decoration().isEmpty());
    EXPECT_FALSE(decoration().canPaste());

    decoration().clearPoints();
    EXPECT_EQ(clip->volumeEnvelope, nullptr);
    ASSERT_EQ(decoration().handles().size(), 2u);
    EXPECT_EQ(handle(0)->scenePos(), pointOf(0, 1.0));
    EXPECT_TRUE(decoration().isEmpty());
}

TEST_F(VolumeEnvelopeTest, TheDecorationsGoToTheEditedClip) {
    const Timeline::Clip* video = nullptr;
    const Timeline::Clip* sound = nullptr;
    edit([&](Timeline::Object& w) {
        video = newVideoWithAudio(w, 0, 4000);
        for (const auto& entry : w.links)
            if (entry.second.master == video)
                sound = entry.first;
    });
    ASSERT_NE(sound, nullptr);
    // Both added, both selected: the video is edited, its sound gets the volume.
    ASSERT_EQ(scene().editedItem(), item(video));
    EXPECT_EQ(decoration().target(), item(sound));
    EXPECT_EQ(scene().cropEnvelopeDecoration()->target(), item(video));
    EXPECT_EQ(scene().moveEnvelopeDecoration()->target(), item(video));

    // The linked sound alone is edited for its volume only.
    scene().clearSelection();
    item(sound)->setSelected(true);
    EXPECT_EQ(decoration().target(), item(sound));
    EXPECT_EQ(scene().cropEnvelopeDecoration()->target(), nullptr);
    EXPECT_EQ(scene().moveEnvelopeDecoration()->target(), nullptr);

    // A removed clip leaves no decoration behind.
    edit([&](Timeline::Object& w) {
        w.links.erase(sound);
        w.clips.erase(sound);
    });
    EXPECT_EQ(decoration().target(), nullptr);
    EXPECT_FALSE(decoration().envelopePath()->isVisible());
}

// A model change while a handle is dragged ends the drag as an abort.
struct AbortRow {
    const char* name;
    std::function<void(Timeline::Object&)> change;
};

class VolumeAbortTest : public VolumeEnvelopeTest, public testing::WithParamInterface<AbortRow> {};

TEST_P(VolumeAbortTest, AModelChangeDuringADragCommitsNothing) {
    audio({{0, 1}, {0.5, 0.4}, {1, 1}});
    const QPoint from = windowPoint(handle(1)->scenePos());
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window(), from + QPoint(20, -10));
    QTest::mouseMove(window(), from + QPoint(40, -20));
    ASSERT_TRUE(scene().editInProgress());
    ASSERT_TRUE(item(clip)->data(1).toBool());
    ASSERT_NE(item(clip)->volumeEnvelope(), clip->volumeEnvelope) << "the item shows the working copy";
    const int before = changes.count;

    edit(GetParam().change);
    EXPECT_FALSE(scene().editInProgress());
    EXPECT_FALSE(item(clip)->data(1).toBool());
    EXPECT_EQ(item(clip)->volumeEnvelope(), clip->volumeEnvelope);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::mouseMove(window(), from + QPoint(60, -20));
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, from + QPoint(60, -20));
    EXPECT_EQ(changes.count, before);
    EXPECT_TRUE(sameKeys(stored(), {{0, 1}, {0.5, 0.4}, {1, 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Aborts, VolumeAbortTest,
    testing::Values(AbortRow{"AnotherTrackHidden",
                             [](Timeline::Object& w) { w.hiddenTracks.insert(TrackTypes::Titles); }},
                    AbortRow{"TheClipsTrackMuted",
                             [](Timeline::Object& w) { w.mutedTracks.insert(TrackTypes::MainAudio); }}),
    [](const testing::TestParamInfo<AbortRow>& info) { return std::string(info.param.name); });

TEST_F(VolumeEnvelopeTest, AMutedClipGetsNoEdits) {
    audio({{0, 1}, {0.5, 0.4}, {1, 1}});
    edit([](Timeline::Object& w) { w.mutedTracks.insert(TrackTypes::MainAudio); });
    ASSERT_TRUE(item(clip)->isMuted());
    ASSERT_EQ(decoration().target(), item(clip));
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_FALSE(handle(index)->isVisible()) << index;
        EXPECT_FALSE(handle(index)->isEnabled()) << index;
    }
    EXPECT_FALSE(decoration().envelopePath()->isVisible());
    const int before = changes.count;
    drag(pointOf(0.5, 0.4), QPoint(0, -4));
    EXPECT_EQ(changes.count, before);
    EXPECT_TRUE(sameKeys(stored(), {{0, 1}, {0.5, 0.4}, {1, 1}}));
}

// The context menu offers the point commands of what lies under the
// pointer, and they act on the clicked key or at the clicked time.
TEST_F(VolumeEnvelopeTest, TheContextMenuOffersThePointCommandsUnderThePointer) {
    audio({{0, 1}, {0.2, 0.6}, {0.7, 0.3}, {1, 1}});
    const QStringList clipEntries = {"Play / Pause", "Mute", "[Edit Item]", "-", "Split", "Detect Audio Beats",
                                     "Add audio point", "Reset all audio points", "-", "Copy", "Cut", "Paste",
                                     "Delete"};
    const struct {
        const char* what;
        QPointF point;
        QStringList entries;
    } cases[] = {
        {"a key", handle(2)->scenePos(), {"Remove audio point", "Reset all audio points"}},
        {"the line", pointOf(0.45, 0.45), {"Add audio point", "Reset all audio points"}},
        {"the clip away from the line", pointOf(0.45, 0.95), clipEntries},
    };
    for (const auto& menu : cases)
        EXPECT_EQ(openContextMenu(view(), menu.point), menu.entries) << menu.what;

    openContextMenu(view(), handle(2)->scenePos(), "Remove audio point");
    EXPECT_TRUE(sameKeys(stored(), {{0, 1}, {0.2, 0.6}, {1, 1}}));
    // The point added is the clicked time's, with the value on the line.
    const QPointF clicked = view().mapToScene(view().mapFromScene(pointOf(0.4, 0.7)));
    openContextMenu(view(), clicked, "Add audio point");
    const double step = stepAt(clicked);
    EXPECT_TRUE(sameKeys(stored(), {{0, 1}, {0.2, 0.6}, {step, 0.6 + (step - 0.2) / 0.8 * 0.4}, {1, 1}}));
    openContextMenu(view(), pointOf(0.45, 0.95), "Reset all audio points");
    EXPECT_EQ(clip->volumeEnvelope, nullptr);
}

TEST_F(VolumeEnvelopeTest, AMutedClipsEnvelopeOffersNoPointCommands) {
    audio({{0, 1}, {0.2, 0.6}, {0.7, 0.3}, {1, 1}});
    changeClip(clip, [](Timeline::Clip& c) { c.enabled = false; });
    QCoreApplication::processEvents();
    ASSERT_TRUE(item(clip)->isMuted());
    for (const QPointF& at : {pointOf(0.45, 0.45), pointOf(0.45, 0.95)}) {
        const QStringList entries = openContextMenu(view(), at);
        EXPECT_FALSE(entries.contains("Add audio point")) << entries.join(", ").toStdString();
        EXPECT_FALSE(entries.contains("Reset all audio points")) << entries.join(", ").toStdString();
    }
}

}  // namespace
}  // namespace TimelineViewTests
