// The crop and move key frames of a video clip on the timeline: where their
// handles, lines and arrows show, how far they move in time, and the
// requests that ask the pan-and-zoom and animation tools to open or clear
// them, as the dispatcher carries them, and their context menus.
#include "ContextMenuReader.h"
#include "EnvelopeFixture.h"

#include "view/Timeline/Items/MarkerItem.h"
#include "view/Timeline/Items/TransformationEnvelopeDecoration.h"

#include <interface/Animation/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QAction>
#include <QtWidgets/QGraphicsPixmapItem>

#include <typeinfo>

namespace TimelineViewTests {
namespace {

using Decoration = TimelineScene::TransformationEnvelopeDecoration;
using EditRequest = Animation::KeyValueEditRequest<Envelope::Transformation>;
using ClearRequest = Animation::ClearRequest<Envelope::Transformation>;
// Key frames as (step, opacity): equal opacities are equal values.
using Frames = std::vector<std::pair<double, int>>;

Envelope::Transformation* envelopeOf(const Frames& frames) {
    auto* envelope = new Envelope::Transformation;
    for (const auto& [step, opacity] : frames) {
        Envelope::Transformation::Key key;
        key.step = step;
        key.value.opacity = opacity;
        envelope->addKeyValue(key);
    }
    return envelope;
}

Frames framesOf(const Envelope::Transformation* envelope) {
    Frames frames;
    if (envelope)
        for (const auto& key : envelope->keyValues())
            frames.emplace_back(key.step, key.value.opacity);
    return frames;
}

// The keyframe tools as the dispatcher reaches them: every edit and clear
// request about a transformation envelope, from any sender.
class Tools : public PubSub::Publisher<EditRequest>, public PubSub::Subscriber<EditRequest, ClearRequest> {
public:
    Tools() : PubSub::Agent("TimelineViewTests::Tools") { subscribeAll(typeid(Envelope::Transformation).name()); }
    ~Tools() override { unsubscribeAll(typeid(Envelope::Transformation).name()); }
    struct Heard {
        bool clear;
        const Envelope::Transformation* envelope;
        std::size_t index;
        bool operator==(const Heard& o) const {
            return clear == o.clear && envelope == o.envelope && index == o.index;
        }
    };
    void notify(const EditRequest& request) override { heard.push_back({false, request.object, request.index}); }
    void notify(const ClearRequest& request) override { heard.push_back({true, request.object, 0}); }
    void open(const Envelope::Transformation* envelope, std::size_t index) {
        PubSub::publish(EditRequest(envelope, index));
    }
    std::vector<Heard> heard;
};

void PrintTo(const Tools::Heard& heard, std::ostream* out) {
    *out << (heard.clear ? "clear " : "edit ") << heard.envelope << " #" << heard.index;
}

// 10 s of video, the first clip of the main track: the minimal gap is 0.001.
constexpr long long clipStart = 0;
constexpr long long clipLength = 10000;
constexpr double gap = 0.001;

class TransformationEnvelopeTest : public EnvelopeTest {
public:
    const Timeline::Clip* video(const Frames& crop, const Frames& move) {
        clip = addClip(TrackTypes::MainVideo, clipStart, clipLength, [&](Timeline::Clip& c) {
            if (!crop.empty())
                c.cropEnvelope = envelopeOf(crop);
            if (!move.empty())
                c.moveEnvelope = envelopeOf(move);
        });
        return clip;
    }
    Decoration& decoration(Decoration::Mode mode) {
        return mode == Decoration::CropEnvelope ? *scene().cropEnvelopeDecoration()
                                                : *scene().moveEnvelopeDecoration();
    }
    const Envelope::Transformation* stored(Decoration::Mode mode) {
        return mode == Decoration::CropEnvelope ? clip->cropEnvelope : clip->moveEnvelope;
    }
    TimelineScene::HandleItem* handle(Decoration::Mode mode, std::size_t index) {
        return decoration(mode).handles().at(index).data();
    }
    // The line of the mode's key frames in scene y.
    int lineY(Decoration::Mode mode) {
        TimelineScene::ClipItem* shown = item(clip);
        const QRectF painted = shown->mapRectToScene(shown->paintedRect());
        return static_cast<int>(mode == Decoration::CropEnvelope
                                    ? painted.top() + painted.height() - shown->cropEnvelopeMargin()
                                    : painted.top() + shown->moveEnvelopeMargin());
    }
    QPointF pointOf(Decoration::Mode mode, double step) {
        return QPointF(clipStart + clipLength * step, lineY(mode));
    }
    double stepAt(const QPointF& at) { return (at.x() - clipStart) / clipLength; }
    double edgeStep(bool right) {
        const QRectF rect = item(clip)->sceneBoundingRect();
        return stepAt(right ? rect.topRight() : rect.topLeft());
    }

    const Timeline::Clip* clip = nullptr;
    Tools tools;
};

// Which frames change value: lines and arrows mark exactly those.
struct LineRow {
    const char* name;
    Decoration::Mode mode;
    Frames frames;
    std::vector<bool> arrows;
    double lineSteps;  // the steps that the drawn segments span
};

class TransformationLineTest : public TransformationEnvelopeTest, public testing::WithParamInterface<LineRow> {};

TEST_P(TransformationLineTest, LinesAndArrowsMarkTheChanges) {
    const LineRow& row = GetParam();
    video(row.mode == Decoration::CropEnvelope ? row.frames : Frames{},
          row.mode == Decoration::MoveEnvelope ? row.frames : Frames{});
    Decoration& shown = decoration(row.mode);
    ASSERT_EQ(shown.target(), item(clip));
    ASSERT_EQ(shown.handles().size(), row.frames.size());
    for (std::size_t i = 0; i < row.frames.size(); ++i) {
        EXPECT_EQ(handle(row.mode, i)->scenePos(), pointOf(row.mode, row.frames[i].first)) << i;
        EXPECT_TRUE(handle(row.mode, i)->isVisible()) << i;
        EXPECT_EQ(handle(row.mode, i)->cursor().shape(), Qt::SizeHorCursor) << i;
        QGraphicsItem* arrow = shown.arrowOf(handle(row.mode, i));
        ASSERT_NE(arrow, nullptr) << i;
        EXPECT_EQ(arrow->isVisible(), row.arrows[i]) << i;
        EXPECT_LT(arrow->pos().x(), 0) << "left of its handle";
    }
    // Drawn there and back: twice the spanned time.
    EXPECT_NEAR(shown.envelopePath()->path().length(), 2 * row.lineSteps * clipLength, 1e-6);
    EXPECT_EQ(shown.envelopePath()->cursor().shape(), Qt::OpenHandCursor);
    // The other envelope of the clip has no key frames and shows nothing.
    const Decoration::Mode other =
        row.mode == Decoration::CropEnvelope ? Decoration::MoveEnvelope : Decoration::CropEnvelope;
    EXPECT_TRUE(decoration(other).handles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TransformationLineTest,
    testing::Values(LineRow{"EqualValuesShowNoLine", Decoration::CropEnvelope, {{0.1, 100}, {0.5, 100}, {0.9, 100}},
                            {false, false, false}, 0},
                    LineRow{"OneChange", Decoration::CropEnvelope, {{0.1, 100}, {0.5, 50}, {0.9, 50}},
                            {false, true, false}, 0.4},
                    LineRow{"TwoChanges", Decoration::MoveEnvelope, {{0.1, 100}, {0.5, 50}, {0.9, 100}},
                            {false, true, true}, 0.8}),
    [](const testing::TestParamInfo<LineRow>& info) { return std::string(info.param.name); });

// A drag of a handle, or of the line at a step, by some pixels.
struct FrameDragRow {
    const char* name;
    Decoration::Mode mode;
    Frames frames;
    int handle;  // -1: the line
    double lineStep;
    QPoint by;
    std::function<Frames(TransformationEnvelopeTest&, const QPointF& release)> expected;
};

class TransformationDragTest : public TransformationEnvelopeTest,
                               public testing::WithParamInterface<FrameDragRow> {};

TEST_P(TransformationDragTest, MovesKeyFramesInTimeWithinTheirLimits) {
    const FrameDragRow& row = GetParam();
    video(row.mode == Decoration::CropEnvelope ? row.frames : Frames{},
          row.mode == Decoration::MoveEnvelope ? row.frames : Frames{});
    const QPointF at = row.handle >= 0 ? handle(row.mode, static_cast<std::size_t>(row.handle))->scenePos()
                                       : pointOf(row.mode, row.lineStep);
    const int before = changes.count;
    drag(at, row.by);
    EXPECT_EQ(changes.count, before + 1);
    EXPECT_TRUE(sameKeys(framesOf(stored(row.mode)), row.expected(*this, scenePoint(released))));
    EXPECT_FALSE(item(clip)->data(1).toBool());
    EXPECT_TRUE(tools.heard.empty()) << "a drag opens no tool";

    undo();
    EXPECT_TRUE(sameKeys(framesOf(stored(row.mode)), row.frames));
}

INSTANTIATE_TEST_SUITE_P(
    Drags, TransformationDragTest,
    testing::Values(
        FrameDragRow{"HandleMovesInTimeOnly", Decoration::CropEnvelope, {{0.2, 100}, {0.4, 50}, {0.8, 100}}, 1, 0,
                     QPoint(40, -15),
                     [](TransformationEnvelopeTest& t, const QPointF& release) {
                         return Frames{{0.2, 100}, {t.stepAt(release), 50}, {0.8, 100}};
                     }},
        FrameDragRow{"HandleStopsTheGapBeforeItsNeighbour", Decoration::MoveEnvelope,
                     {{0.2, 100}, {0.4, 50}, {0.6, 100}}, 1, 0, QPoint(300, 0),
                     [](TransformationEnvelopeTest&, const QPointF&) {
                         return Frames{{0.2, 100}, {0.6 - gap, 50}, {0.6, 100}};
                     }},
        FrameDragRow{"HandleStopsAtTheClipsLeftEdge", Decoration::CropEnvelope, {{0.2, 100}, {0.4, 50}}, 0, 0,
                     QPoint(-300, 0),
                     [](TransformationEnvelopeTest& t, const QPointF&) {
                         return Frames{{t.edgeStep(false), 100}, {0.4, 50}};
                     }},
        FrameDragRow{"SegmentKeepsItsLengthAndStopsBeforeTheNextFrame", Decoration::CropEnvelope,
                     {{0.1, 100}, {0.3, 50}, {0.7, 100}}, -1, 0.2, QPoint(300, 0),
                     [](TransformationEnvelopeTest&, const QPointF&) {
                         return Frames{{0.7 - gap - 0.2, 100}, {0.7 - gap, 50}, {0.7, 100}};
                     }},
        FrameDragRow{"SegmentStopsAtTheClipsRightEdge", Decoration::MoveEnvelope, {{0.1, 100}, {0.3, 50}}, -1,
                     0.2, QPoint(500, 0),
                     [](TransformationEnvelopeTest& t, const QPointF&) {
                         const double right = t.edgeStep(true);
                         return Frames{{right - 0.2, 100}, {right, 50}};
                     }},
        FrameDragRow{"SegmentStopsAfterThePreviousFrame", Decoration::CropEnvelope,
                     {{0.1, 100}, {0.4, 50}, {0.6, 100}}, -1, 0.5, QPoint(-300, 0),
                     [](TransformationEnvelopeTest&, const QPointF&) {
                         return Frames{{0.1, 100}, {0.1 + gap, 50}, {0.3 + gap, 100}};
                     }},
        FrameDragRow{"SegmentStopsAtTheClipsLeftEdge", Decoration::MoveEnvelope, {{0.2, 100}, {0.4, 50}}, -1, 0.3,
                     QPoint(-300, 0),
                     [](TransformationEnvelopeTest& t, const QPointF&) {
                         const double left = t.edgeStep(false);
                         return Frames{{left, 100}, {left + 0.2, 50}};
                     }}),
    [](const testing::TestParamInfo<FrameDragRow>& info) { return std::string(info.param.name); });

// A command and what the tools hear: the routing envelope is read after the
// command, when it may be a new one.
struct RequestRow {
    const char* name;
    Decoration::Mode mode;
    std::function<void(TransformationEnvelopeTest&, Decoration&)> act;
    bool clear;
    std::size_t index;
    int commits;
    Frames expected;
};

class TransformationRequestTest : public TransformationEnvelopeTest,
                                  public testing::WithParamInterface<RequestRow> {};

TEST_P(TransformationRequestTest, PublishesTheRequestForTheRightKeyFrame) {
    const RequestRow& row = GetParam();
    const Frames frames{{0.1, 100}, {0.5, 50}, {0.9, 100}};
    video(frames, frames);
    QSignalSpy panAndZoom(&scene(), &TimelineScene::panAndZoomRequested);
    QSignalSpy animation(&scene(), &TimelineScene::animationRequested);
    const int before = changes.count;
    row.act(*this, decoration(row.mode));
    EXPECT_EQ(changes.count - before, row.commits);
    EXPECT_TRUE(sameKeys(framesOf(stored(row.mode)), row.expected));
    ASSERT_EQ(tools.heard.size(), 1u);
    EXPECT_EQ(tools.heard.front(), (Tools::Heard{row.clear, stored(row.mode), row.clear ? 0 : row.index}));
    const bool opens = !row.clear;
    EXPECT_EQ(panAndZoom.count(), opens && row.mode == Decoration::CropEnvelope ? 1 : 0);
    EXPECT_EQ(animation.count(), opens && row.mode == Decoration::MoveEnvelope ? 1 : 0);
    // The opened key frame's handle shows the active pixmap, the others not.
    for (std::size_t i = 0; i < decoration(row.mode).handles().size(); ++i)
        EXPECT_EQ(handle(row.mode, i)->isActive(), opens && i == row.index) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, TransformationRequestTest,
    testing::Values(
        RequestRow{"EditPointOpensPanAndZoom", Decoration::CropEnvelope,
                   [](TransformationEnvelopeTest& t, Decoration& d) {
                       d.editPoint(t.handle(Decoration::CropEnvelope, 1));
                   },
                   false, 1, 0, {{0.1, 100}, {0.5, 50}, {0.9, 100}}},
        RequestRow{"DoubleClickOpensTheAnimation", Decoration::MoveEnvelope,
                   [](TransformationEnvelopeTest& t, Decoration&) {
                       QTest::mouseDClick(t.window(), Qt::LeftButton, Qt::NoModifier,
                                          t.windowPoint(t.handle(Decoration::MoveEnvelope, 2)->scenePos()));
                   },
                   false, 2, 0, {{0.1, 100}, {0.5, 50}, {0.9, 100}}},
        RequestRow{"AddedPointOpensInItsTool", Decoration::CropEnvelope,
                   [](TransformationEnvelopeTest& t, Decoration& d) {
                       d.addPoint(t.pointOf(Decoration::CropEnvelope, 0.7));
                   },
                   false, 2, 1, {{0.1, 100}, {0.5, 50}, {0.7, 75}, {0.9, 100}}},
        RequestRow{"AddKeyFrameAddsAtThePlayhead", Decoration::MoveEnvelope,
                   [](TransformationEnvelopeTest& t, Decoration&) {
                       t.timelineScene().markerUserChange(clipStart + 3000);
                       t.timelineScene().addKeyFrame();
                   },
                   false, 1, 1, {{0.1, 100}, {0.3, 75}, {0.5, 50}, {0.9, 100}}},
        RequestRow{"RemoveAllPointsAsksTheToolToClear", Decoration::MoveEnvelope,
                   [](TransformationEnvelopeTest&, Decoration& d) { d.clearPoints(); }, true, 0, 0,
                   {{0.1, 100}, {0.5, 50}, {0.9, 100}}}),
    [](const testing::TestParamInfo<RequestRow>& info) { return std::string(info.param.name); });

// Ctrl+T is the widget's: the "addKeyFrame" action that the application
// binds to the same key and puts in the window loses it, so the key is not
// ambiguous and adds one key frame at the playhead.
TEST_F(TransformationEnvelopeTest, CtrlTAddsOneKeyFrameAtThePlayheadBesideTheTaggedAction) {
    video({}, {{0.1, 100}, {0.5, 50}, {0.9, 100}});
    const QKeySequence ctrlT(Qt::CTRL + Qt::Key_T);
    QAction* tagged = scene().menuActions().value(TimelineScene::MovePointAdd);
    ASSERT_EQ(tagged->property("hotkeyTag").toString(), "addKeyFrame");
    tagged->setShortcut(ctrlT);
    widget.addAction(tagged);
    EXPECT_FALSE(tagged->shortcuts().contains(ctrlT));
    QSignalSpy triggered(tagged, &QAction::triggered);

    scene().markerUserChange(clipStart + 3000);
    widget.activateWindow();
    widget.setFocus();
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return QApplication::focusWidget() == &widget; }));
    QTest::keyClick(&widget, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(sameKeys(framesOf(clip->moveEnvelope), Frames{{0.1, 100}, {0.3, 75}, {0.5, 50}, {0.9, 100}}));
    EXPECT_EQ(triggered.count(), 0);
}

TEST_F(TransformationEnvelopeTest, TheActiveHandleFollowsEditRequestsFromAnySender) {
    const Frames frames{{0.1, 100}, {0.5, 50}, {0.9, 100}};
    video(frames, frames);
    const Envelope::Transformation* otherClips = nullptr;
    {
        const Timeline::Clip* other = addClip(TrackTypes::MainVideo, 20000, 5000,
                                              [](Timeline::Clip& c) { c.cropEnvelope = envelopeOf({{0.5, 100}}); });
        otherClips = other->cropEnvelope;
        // The first clip is the edited one again.
        scene().clearSelection();
        item(clip)->setSelected(true);
        QCoreApplication::processEvents();
        ASSERT_EQ(scene().editedItem(), item(clip));
    }
    auto active = [this](Decoration::Mode mode) {
        std::vector<bool> flags;
        for (std::size_t i = 0; i < 3; ++i)
            flags.push_back(handle(mode, i)->isActive());
        return flags;
    };
    struct {
        const char* name;
        const Envelope::Transformation* envelope;
        std::size_t index;
        std::vector<bool> crop;
        std::vector<bool> move;
    } rows[] = {
        {"the clip's crop key frame", clip->cropEnvelope, 2, {false, false, true}, {false, false, false}},
        {"the clip's move key frame", clip->moveEnvelope, 0, {false, false, false}, {true, false, false}},
        {"an index beyond the envelope", clip->moveEnvelope, 3, {false, false, false}, {false, false, false}},
        {"another clip's key frame", otherClips, 0, {false, false, false}, {false, false, false}},
        {"a reset without envelope", nullptr, 0, {false, false, false}, {false, false, false}},
    };
    for (const auto& row : rows) {
        tools.open(row.envelope, row.index);
        EXPECT_EQ(active(Decoration::CropEnvelope), row.crop) << row.name;
        EXPECT_EQ(active(Decoration::MoveEnvelope), row.move) << row.name;
    }
}

// The handle is centred on its key by the picture it shows, and its bounds
// follow the picture only through the centring, which tells the scene first.
TEST(EnvelopeHandle, CentresEachPictureItShows) {
    auto* picture = new QGraphicsPixmapItem;
    TimelineScene::HandleItem handle(picture, nullptr);
    QPixmap normal(10, 6);
    QPixmap active(20, 14);
    normal.fill(Qt::red);
    active.fill(Qt::blue);
    handle.setNormalPixmap(normal);
    handle.setActivePixmap(active);
    EXPECT_EQ(handle.boundingRect(), QRectF(-5, -3, 10, 6));
    EXPECT_EQ(picture->pos(), QPointF(-5, -3));
    handle.setActive(true);
    EXPECT_EQ(handle.boundingRect(), QRectF(-10, -7, 20, 14));
    EXPECT_EQ(picture->pos(), QPointF(-10, -7));
    handle.setActive(false);
    EXPECT_EQ(handle.boundingRect(), QRectF(-5, -3, 10, 6));
}

TEST_F(TransformationEnvelopeTest, AnEnvelopeWithoutKeyFramesGetsNone) {
    video({}, {});
    const int before = changes.count;
    for (Decoration::Mode mode : {Decoration::CropEnvelope, Decoration::MoveEnvelope}) {
        EXPECT_TRUE(decoration(mode).handles().empty());
        decoration(mode).addPoint(pointOf(mode, 0.5));
        decoration(mode).clearPoints();
        EXPECT_EQ(stored(mode), nullptr);
    }
    scene().addKeyFrame();
    EXPECT_EQ(changes.count, before);
    EXPECT_TRUE(tools.heard.empty());
}

// The context menu offers the commands of the key under the pointer, and
// the clip's menu the two envelopes' sub-menus.
TEST_F(TransformationEnvelopeTest, TheContextMenuOffersTheKeyFrameCommandsUnderThePointer) {
    const Frames frames{{0.1, 100}, {0.5, 50}, {0.9, 100}};
    video(frames, frames);
    const QPointF body(clipStart + clipLength * 0.3, item(clip)->sceneBoundingRect().center().y());
    const QStringList tail = {"Split", "-", "Copy", "Cut", "Paste", "Delete"};
    const QStringList head = {"Play / Pause", "Hide", "[Edit Item]", "-", "[Pan & Zoom: Add point, Remove all points]"};
    const struct {
        const char* what;
        QPointF point;
        QStringList entries;
    } cases[] = {
        {"a crop key", handle(Decoration::CropEnvelope, 1)->scenePos(),
         {"Edit point", "Reset point", "Remove point", "Remove all points"}},
        {"a move key", handle(Decoration::MoveEnvelope, 1)->scenePos(),
         {"Edit point", "Reset point", "Copy Keyframe", "Remove point", "Remove all points"}},
        {"the clip", body, head + QStringList{"[Animation: Add point, Remove all points]"} + tail},
    };
    for (const auto& menu : cases)
        EXPECT_EQ(openContextMenu(view(), menu.point), menu.entries) << menu.what;

    openContextMenu(view(), handle(Decoration::CropEnvelope, 2)->scenePos(), "Edit point");
    ASSERT_FALSE(tools.heard.empty());
    EXPECT_EQ(tools.heard.back(), (Tools::Heard{false, clip->cropEnvelope, 2}));

    // A copied key can be pasted at the clicked time from the clip's menu.
    openContextMenu(view(), handle(Decoration::MoveEnvelope, 1)->scenePos(), "Copy Keyframe");
    EXPECT_EQ(openContextMenu(view(), body),
              head + QStringList{"[Animation: Add point, Remove all points, Paste Keyframe]"} + tail);
    const QPointF clicked = view().mapToScene(view().mapFromScene(body));
    openContextMenu(view(), clicked, "Animation/Paste Keyframe");
    EXPECT_TRUE(sameKeys(framesOf(clip->moveEnvelope), Frames{{0.1, 100}, {stepAt(clicked), 50}, {0.5, 50}, {0.9, 100}}));

    openContextMenu(view(), body, "Pan & Zoom/Remove all points");
    ASSERT_FALSE(tools.heard.empty());
    EXPECT_TRUE(tools.heard.back().clear);
    EXPECT_EQ(tools.heard.back().envelope, clip->cropEnvelope);
}

}  // namespace
}  // namespace TimelineViewTests
