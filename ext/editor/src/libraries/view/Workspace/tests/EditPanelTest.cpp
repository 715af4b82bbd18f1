// The edit strip as a user works it, over the real timeline, composition
// and project state controllers and a timeline of generated media: the
// rotation, split and delete buttons change the model through its owner and
// are undone as one step each; the edit button's hint follows the
// selection; the strip's buttons stand as its identifier list says.
#include "ToolTestBench.h"

#include "../ButtonStrip.h"
#include "../EditPanel.h"

#include <interface/Composition/Details/MarkerViewBase.h>
#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/Transpose.h>
#include <interface/Overlay/Preset.h>
#include <interface/Timeline/Messages.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QToolButton>

#include <string>
#include <vector>

namespace {

using Clips = ToolTests::Clips;

// Moves the playhead as the player does.
class Playhead : public Composition::Details::MarkerViewBase {
public:
    Playhead() : PubSub::Agent("Playhead") {}
    void seek(const Composition::Marker* marker, long long position) {
        markerObserve(marker);
        Message::View<Composition::Marker>::change(marker)->position = position;
    }
};

class EditPanelTest : public testing::Test {
protected:
    EditPanelTest() {
        bench.knowEffect(Effect::Id::Transpose);
        bench.knowEffect("blur");
        bench.knowEffect("sepia");
        panel.setTimeline(bench.timeline);
        panel.show();
    }

    QToolButton* button(const char* name) const { return panel.findChild<QToolButton*>(QString::fromLatin1(name)); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    const Timeline::ClipTiming& timing(const Timeline::Clip* clip) const { return bench.timeline->clips.at(clip); }
    void seek(long long position) { playhead.seek(bench.timeline->composition->marker, position); }
    // The angle of each rotation effect and the ids of the others, in order.
    std::vector<std::string> effects(const Timeline::Clip* clip) const {
        std::vector<std::string> listed;
        for (const Effect::Object* effect : clip->effects) {
            const auto* turn = dynamic_cast<const Effect::Transpose*>(effect);
            listed.push_back(turn ? "turn " + std::to_string(turn->angle.value()) : effect->id);
        }
        return listed;
    }
    // Gives the clip these effects: numbers are rotations by that angle.
    void giveEffects(const Timeline::Clip* clip, const std::vector<std::string>& listed) {
        bench.changeClip(clip, [&](Timeline::Clip& edited) {
            edited.effects.clear();
            for (const std::string& entry : listed) {
                if (entry.rfind("turn ", 0) == 0) {
                    auto* turn = new Effect::Transpose;
                    turn->angle = std::stoi(entry.substr(5));
                    edited.effects.push_back(turn);
                } else {
                    edited.effects.push_back(new TimelineTests::KindEffect(entry, entry, 0));
                }
            }
        });
    }
    // The starts of the track's clips, in order.
    std::vector<long long> startsOn(TrackTypes::TrackType track) const {
        std::vector<long long> starts;
        for (const auto& entry : bench.timeline->trackTiming(track))
            starts.push_back(entry.first);
        return starts;
    }

    ToolTests::Bench bench;
    Playhead playhead;
    EditPanel panel;
};

struct RotationRow {
    const char* name;
    std::vector<std::string> before;
    int clicks;
    std::vector<std::string> after;
};

class RotationTest : public EditPanelTest, public testing::WithParamInterface<RotationRow> {};

TEST_P(RotationTest, EachClickTurnsTheVideoClipAQuarterFurtherKeepingTheOtherEffectsInOrder) {
    const RotationRow& row = GetParam();
    giveEffects(bench.video, row.before);
    ASSERT_EQ(effects(bench.video), row.before);
    bench.select({bench.video, bench.audio});
    const int steps = bench.undoSteps();
    // Each click in a pass of the event loop of its own, as a user's.
    for (int i = 0; i < row.clicks; ++i) {
        click("rotateButton");
        TestSupport::settle();
    }
    EXPECT_EQ(effects(bench.video), row.after);
    EXPECT_TRUE(bench.audio->effects.empty()) << "an audio clip is not turned";
    EXPECT_EQ(bench.undoSteps(), steps + row.clicks) << "each click is one undo step";
    for (int i = 0; i < row.clicks; ++i)
        bench.undo();
    EXPECT_EQ(effects(bench.video), row.before);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, RotationTest,
    testing::Values(RotationRow{"none", {}, 1, {"turn 90"}},
                    RotationRow{"noneFourTimes", {"blur", "sepia"}, 4, {"blur", "sepia"}},
                    RotationRow{"ninetyBetweenOthers", {"blur", "turn 90", "sepia"}, 1, {"blur", "sepia", "turn 180"}},
                    RotationRow{"ninetyTwice", {"turn 90", "blur"}, 2, {"blur", "turn 270"}},
                    RotationRow{"threeQuartersComesBackToNone", {"sepia", "turn 270", "blur"}, 1, {"sepia", "blur"}}),
    [](const testing::TestParamInfo<RotationRow>& info) { return std::string(info.param.name); });

TEST_F(EditPanelTest, RotatingNothingSendsNothing) {
    bench.select({});
    const int steps = bench.undoSteps();
    click("rotateButton");
    EXPECT_EQ(bench.undoSteps(), steps);
}

struct SplitRow {
    const char* name;
    long long duration;     // the clip's duration; 0 keeps the media's
    long long fromStart;    // the playhead's distance from the clip's start; negative: from its end
    bool cut;
};

class SplitTest : public EditPanelTest, public testing::WithParamInterface<SplitRow> {};

TEST_P(SplitTest, TheSelectedClipIsCutAtThePlayheadOnlyTenMillisecondsFromBothEnds) {
    const SplitRow& row = GetParam();
    if (row.duration) {
        bench.requester.edit(bench.timeline, [&](Timeline::Object& edited) {
            edited.clips[bench.video].duration = row.duration;
            edited.clips[bench.linkedAudio].duration = row.duration;
        });
        ASSERT_EQ(timing(bench.video).duration, row.duration);
    }
    const long long start = timing(bench.video).timestamp;
    const long long duration = timing(bench.video).duration;
    const long long offset = row.fromStart >= 0 ? row.fromStart : duration + row.fromStart;
    seek(start + offset);
    bench.select({bench.video});
    const int steps = bench.undoSteps();
    click("splitButton");

    const auto clips = bench.timeline->clipsAt(TrackTypes::MainVideo);
    if (!row.cut) {
        EXPECT_EQ(clips.size(), 1u);
        EXPECT_EQ(timing(bench.video).duration, duration);
        return;
    }
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(startsOn(TrackTypes::MainVideo), (std::vector<long long>{start, start + offset}));
    EXPECT_EQ(timing(bench.video).duration, offset);
    EXPECT_EQ(startsOn(TrackTypes::LinkedAudio), (std::vector<long long>{start, start + offset}))
        << "the linked sound is cut with its clip";
    EXPECT_EQ(bench.undoSteps(), steps + 1);
    bench.undo();
    EXPECT_EQ(bench.timeline->clipsAt(TrackTypes::MainVideo).size(), 1u);
    EXPECT_EQ(timing(bench.video).duration, duration);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, SplitTest,
    testing::Values(SplitRow{"tenAfterTheStart", 0, 10, true}, SplitRow{"nineAfterTheStart", 0, 9, false},
                    SplitRow{"tenBeforeTheEnd", 0, -10, true}, SplitRow{"nineBeforeTheEnd", 0, -9, false},
                    SplitRow{"middle", 0, 700, true}, SplitRow{"twentyAtTen", 20, 10, true},
                    SplitRow{"twentyAtEleven", 20, 11, false}, SplitRow{"nineteenAtTen", 19, 10, false},
                    SplitRow{"nineteenAtNine", 19, 9, false}),
    [](const testing::TestParamInfo<SplitRow>& info) { return std::string(info.param.name); });

TEST_F(EditPanelTest, ASelectedLinkedSoundIsNotCutOnItsOwn) {
    seek(timing(bench.linkedAudio).timestamp + 500);
    bench.select({bench.linkedAudio});
    click("splitButton");
    EXPECT_EQ(bench.timeline->clipsAt(TrackTypes::LinkedAudio).size(), 1u);
    EXPECT_EQ(bench.timeline->clipsAt(TrackTypes::MainVideo).size(), 1u);
}

TEST_F(EditPanelTest, TheTimelinesSplitCommandSplitsAsTheButtonDoes) {
    seek(timing(bench.audio).timestamp + 300);
    bench.select({bench.audio});
    panel.splitCurrent();
    EXPECT_EQ(startsOn(TrackTypes::MainAudio).size(), 2u);
}

TEST_F(EditPanelTest, DeleteRemovesTheSelectionInOneUndoableChange) {
    const std::size_t before = bench.timeline->clips.size();
    bench.select({bench.video, bench.audio});
    const int steps = bench.undoSteps();
    click("deleteButton");
    EXPECT_EQ(bench.timeline->clips.count(bench.video), 0u);
    EXPECT_EQ(bench.timeline->clips.count(bench.audio), 0u);
    EXPECT_EQ(bench.timeline->clips.count(bench.linkedAudio), 0u) << "the linked sound goes with its clip";
    EXPECT_EQ(bench.undoSteps(), steps + 1);
    bench.undo();
    EXPECT_EQ(bench.timeline->clips.size(), before);
}

TEST_F(EditPanelTest, DeleteWithAnEmptySelectionRemovesNothing) {
    const std::size_t before = bench.timeline->clips.size();
    bench.select({});
    click("deleteButton");
    EXPECT_EQ(bench.timeline->clips.size(), before);
}

TEST_F(EditPanelTest, WithoutATimelineTheEditButtonsDoNothing) {
    EditPanel alone;
    alone.show();
    bench.select({bench.video});
    const std::size_t before = bench.timeline->clips.size();
    for (const char* name : {"deleteButton", "splitButton", "rotateButton"})
        QTest::mouseClick(alone.findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    EXPECT_EQ(bench.timeline->clips.size(), before);
    EXPECT_TRUE(bench.video->effects.empty());
}

TEST_F(EditPanelTest, TheEditButtonIsHighlightedForOneOverlayClip) {
    ASSERT_TRUE(bench.drop("h264_aac.mp4", 5, TrackTypes::OverlayVideo));
    const Timeline::Clip* pictureInPicture = *bench.timeline->clipsAt(TrackTypes::OverlayVideo).begin();
    const Timeline::Clip* itsSound = nullptr;
    for (const Timeline::Clip* clip : bench.timeline->clipsAt(TrackTypes::LinkedAudio))
        if (clip != bench.linkedAudio)
            itsSound = clip;
    ASSERT_NE(itsSound, nullptr);
    Timeline::OverlayAddRequest request(bench.timeline);
    request.preset = new Overlay::Preset;
    request.track = TrackTypes::Titles;
    PubSub::publish(request);
    ASSERT_EQ(bench.timeline->clipsAt(TrackTypes::Titles).size(), 1u);
    const Timeline::Clip* title = *bench.timeline->clipsAt(TrackTypes::Titles).begin();
    ASSERT_EQ(title->type, Timeline::Clip::Overlay);
    const auto hint = [&] { return button("editButton")->property("styleHint").toString(); };
    EXPECT_EQ(hint(), "normal");
    bench.select({pictureInPicture});
    EXPECT_EQ(hint(), "active") << "a clip on the overlay track";
    bench.select({title});
    EXPECT_EQ(hint(), "active") << "an overlay clip";
    bench.select({title, pictureInPicture});
    EXPECT_EQ(hint(), "normal") << "two clips";
    bench.select({pictureInPicture, bench.audio});
    EXPECT_EQ(hint(), "normal") << "a second clip";
    bench.select({pictureInPicture, itsSound});
    EXPECT_EQ(hint(), "active") << "a clip with its linked sound counts as one";
    bench.select({bench.video, bench.linkedAudio});
    EXPECT_EQ(hint(), "normal");
    bench.select({title});
    bench.select({});
    EXPECT_EQ(hint(), "normal");
}

TEST_F(EditPanelTest, TheSlideshowHintFollowsTheTransitionsPage) {
    const auto hint = [&] { return button("slideShowButton")->property("styleHint").toString(); };
    panel.highlightSlideshowButton();
    EXPECT_EQ(hint(), "active");
    panel.clearHighlight();
    EXPECT_EQ(hint(), "normal");
}

// The strip's order, hidden buttons included, by object name; separators
// are "|".
std::vector<std::string> layoutOrder(const QFrame* frame) {
    std::vector<std::string> order;
    for (int i = 0; i < frame->layout()->count(); ++i) {
        const QWidget* widget = frame->layout()->itemAt(i)->widget();
        const bool separator = widget->property("styleHint").toString() == "spacer";
        order.push_back(separator ? "|" : widget->objectName().toStdString() + (widget->isHidden() ? "-" : ""));
    }
    return order;
}

TEST_F(EditPanelTest, TheStripShowsTheListedButtonsInOrderAndHidesTheRecordingButtons) {
    const auto* frame = panel.findChild<QFrame*>(QStringLiteral("frame"));
    EXPECT_EQ(frame->property("tutorialID").toString(), "editPanel");
    EXPECT_EQ(layoutOrder(frame),
              (std::vector<std::string>{"undoButton", "redoButton", "deleteButton", "|", "splitButton", "rotateButton",
                                        "cropButton", "colorBalanceButton", "slideShowButton", "voiceOverButton",
                                        "editButton", "audioEditButton", "screenRecordButton-",
                                        "videoRecordButton-"}));
    EXPECT_EQ(panel.navigationButtons(), QList<QAbstractButton*>{button("voiceOverButton")});
    EXPECT_EQ(panel.actionButtons(),
              (QList<QAbstractButton*>{button("screenRecordButton"), button("videoRecordButton")}));
}

TEST_F(EditPanelTest, EveryRequestButtonEmitsItsSignalHiddenOrNot) {
    struct Row {
        const char* button;
        void (EditPanel::*signal)();
    };
    const std::vector<Row> rows = {
        {"undoButton", &EditPanel::undoRequested},
        {"redoButton", &EditPanel::redoRequested},
        {"cropButton", &EditPanel::cropRequested},
        {"colorBalanceButton", &EditPanel::colorCorrectionRequested},
        {"slideShowButton", &EditPanel::slideshowMasterRequested},
        {"voiceOverButton", &EditPanel::voiceOverRequested},
        {"editButton", &EditPanel::editRequested},
        {"audioEditButton", &EditPanel::audioEditRequested},
        {"screenRecordButton", &EditPanel::screenRecordRequested},
        {"videoRecordButton", &EditPanel::videoRecordRequested},
    };
    for (const Row& row : rows) {
        QSignalSpy wanted(&panel, row.signal);
        QSignalSpy undo(&panel, &EditPanel::undoRequested);
        button(row.button)->click();
        EXPECT_EQ(wanted.count(), 1) << row.button;
        if (row.signal != &EditPanel::undoRequested) {
            EXPECT_EQ(undo.count(), 0) << row.button;
        }
    }
}

TEST_F(EditPanelTest, ALanguageChangeSetsTheTooltipsAndTheirConditionsAgain) {
    button("audioEditButton")->setProperty("condition", QString());
    button("undoButton")->setToolTip(QString());
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&panel, &change);
    EXPECT_EQ(button("audioEditButton")->property("condition").toString(), "audioselected");
    EXPECT_EQ(button("undoButton")->toolTip(), "Undo");
}

struct StripRow {
    const char* name;
    QStringList ids;
    std::vector<std::string> order;
};

class ButtonStripTest : public testing::TestWithParam<StripRow> {};

TEST_P(ButtonStripTest, TheListDecidesOrderVisibilityAndSeparators) {
    QFrame frame;
    new QHBoxLayout(&frame);
    QList<QAbstractButton*> buttons;
    for (const char* id : {"a", "b", "c", "d"}) {
        auto* made = new QToolButton(&frame);
        made->setObjectName(QString::fromLatin1(id));
        made->setProperty("id", QString::fromLatin1(id));
        frame.layout()->addWidget(made);
        buttons << made;
    }
    ButtonStrip::arrange(&frame, buttons, GetParam().ids);
    frame.show();
    EXPECT_EQ(layoutOrder(&frame), GetParam().order);
    QList<QWidget*> separators;
    for (QWidget* widget : frame.findChildren<QWidget*>())
        if (widget->property("styleHint").toString() == "spacer")
            separators << widget;
    EXPECT_EQ(separators.size(), GetParam().ids.count(QStringLiteral("|"))) << "one widget per separator";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ButtonStripTest,
    testing::Values(StripRow{"reordered", {"c", "a", "d", "b"}, {"c", "a", "d", "b"}},
                    StripRow{"omitted", {"d", "b"}, {"d", "b", "a-", "c-"}},
                    StripRow{"twoSeparators", {"a", "|", "b", "|", "c"}, {"a", "|", "b", "|", "c", "d-"}},
                    StripRow{"duplicateTakesTheFirstPlace", {"b", "a", "b", "c"}, {"b", "a", "c", "d-"}},
                    StripRow{"unknownPassedOver", {"x", "a"}, {"a", "b-", "c-", "d-"}},
                    StripRow{"empty", {}, {"a-", "b-", "c-", "d-"}}),
    [](const testing::TestParamInfo<StripRow>& info) { return std::string(info.param.name); });

}  // namespace
