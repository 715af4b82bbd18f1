// The general clip properties panel: each control, driven as a user does,
// gives the model field it edits in one undoable change, and the undo
// brings the clip back.
#include "ToolTestBench.h"

#include "../GeneralSettingsEditor.h"

#include <interface/Editor/Object.h>
#include <interface/Effect/Id.h>
#include <interface/Effect/Opacity.h>
#include <interface/Timeline/Clip.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ToolTests;
using namespace std::chrono_literals;

// What the panel edits of a clip.
struct Fields {
    Timeline::ClipTiming timing;
    int volume;
    bool normalized;
    std::vector<double> opacities;

    bool operator==(const Fields& other) const {
        return timing == other.timing && volume == other.volume && normalized == other.normalized &&
               opacities == other.opacities;
    }
};

Fields fieldsOf(const Timeline::Clip* clip) {
    Fields fields{clip->timeline->clips.at(clip), clip->volume, clip->volumeNormalize, {}};
    for (const Effect::Object* effect : clip->effects)
        if (effect->id == Effect::Id::Opacity)
            fields.opacities.push_back(static_cast<const Effect::Opacity*>(effect)->opacity);
    return fields;
}

// The same part of the media at the speed: the source scale and the length
// on the timeline change by one ratio.
void atSpeed(const Timeline::Clip* clip, Fields& fields, double speed) {
    const long long scaled = std::llround(clip->sourceDuration / speed);
    const double ratio = double(scaled) / double(fields.timing.sourceDuration);
    fields.timing.duration = static_cast<long long>(fields.timing.duration * ratio);
    fields.timing.sourceDuration = scaled;
}

struct ControlRow {
    const char* name;
    int mode;
    const char* control;
    // What the user types into a spin box; empty for other controls.
    const char* typed;
    // The wanted fields, from the fields before.
    std::function<void(const Timeline::Clip* clip, Fields& fields)> wanted;
};

void enter(QWidget* control, const char* typed) {
    auto* box = qobject_cast<QAbstractSpinBox*>(control);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(typed));
    QTest::keyClick(box, Qt::Key_Enter);
}

class GeneralSettingsEditorTest : public testing::TestWithParam<ControlRow> {
public:
    Bench bench;
};

TEST_P(GeneralSettingsEditorTest, TheControlSetsItsFieldAndUndoRestoresTheClip) {
    const ControlRow& row = GetParam();
    bench.knowEffect(Effect::Id::Opacity);
    GeneralSettingsEditor panel(row.mode);
    panel.setTimeline(bench.timeline);
    panel.show();
    const Timeline::Clip* clip = row.mode == GeneralSettingsEditor::Video ? bench.video : bench.audio;
    bench.select({clip});
    ASSERT_EQ(panel.editor()->clips, Clips{clip});
    ASSERT_TRUE(panel.isEnabled());
    const Fields before = fieldsOf(clip);
    const int steps = bench.undoSteps();
    TimelineTests::Journal journal;

    QWidget* control = panel.findChild<QWidget*>(QString::fromLatin1(row.control));
    ASSERT_NE(control, nullptr);
    if (auto* check = qobject_cast<QCheckBox*>(control)) {
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Space);
    } else if (auto* slider = qobject_cast<QSlider*>(control)) {
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_PageDown);
    } else {
        enter(control, row.typed);
    }
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !(fieldsOf(clip) == before); }, 5s)) << "no change came";

    Fields wanted = before;
    row.wanted(clip, wanted);
    const Fields now = fieldsOf(clip);
    EXPECT_EQ(now.timing.duration, wanted.timing.duration);
    EXPECT_EQ(now.timing.sourceDuration, wanted.timing.sourceDuration);
    EXPECT_EQ(now.timing.sourcePosition, wanted.timing.sourcePosition);
    EXPECT_EQ(now.timing.fadeInDuraion, wanted.timing.fadeInDuraion);
    EXPECT_EQ(now.timing.fadeOutDuraion, wanted.timing.fadeOutDuraion);
    EXPECT_EQ(now.timing.reversed, wanted.timing.reversed);
    EXPECT_EQ(now.volume, wanted.volume);
    EXPECT_EQ(now.normalized, wanted.normalized);
    EXPECT_EQ(now.opacities, wanted.opacities);
    EXPECT_EQ(journal.count("Changed<Clip>", clip) + journal.count("Changed<Timeline>"), 1);
    EXPECT_EQ(bench.undoSteps(), steps + 1);
    // The panel shows the clip as the edit left it, the fields the edit
    // moved along with it included.
    auto shown = [&panel](const char* name) {
        return panel.findChild<QSpinBox*>(QString::fromLatin1(name))->value();
    };
    EXPECT_EQ(shown("durationSpinBox"), now.timing.duration);
    EXPECT_EQ(shown("fadeInSpinBox"), now.timing.fadeInDuraion);
    EXPECT_EQ(shown("fadeOutSpinBox"), now.timing.fadeOutDuraion);

    bench.undo();
    EXPECT_TRUE(fieldsOf(clip) == before) << "the undo restores the clip";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, GeneralSettingsEditorTest,
    testing::Values(
        ControlRow{"VideoDuration", 1, "durationSpinBox", "1200",
                   [](const Timeline::Clip*, Fields& f) { f.timing.duration = 1200; }},
        ControlRow{"VideoFadeIn", 1, "fadeInSpinBox", "300",
                   [](const Timeline::Clip*, Fields& f) { f.timing.fadeInDuraion = 300; }},
        ControlRow{"VideoFadeOut", 1, "fadeOutSpinBox", "450",
                   [](const Timeline::Clip*, Fields& f) { f.timing.fadeOutDuraion = 450; }},
        ControlRow{"VideoSpeed", 1, "speedSpinBox", "2",
                   [](const Timeline::Clip* clip, Fields& f) { atSpeed(clip, f, 2.0); }},
        ControlRow{"VideoReverse", 1, "reverse", "",
                   [](const Timeline::Clip*, Fields& f) { f.timing.reversed = true; }},
        ControlRow{"VideoOpacity", 1, "opacitySlider", "",
                   [](const Timeline::Clip*, Fields& f) { f.opacities = {0.9}; }},
        ControlRow{"AudioDuration", 2, "durationSpinBox", "700",
                   [](const Timeline::Clip*, Fields& f) { f.timing.duration = 700; }},
        ControlRow{"AudioFadeOut", 2, "fadeOutSpinBox", "250",
                   [](const Timeline::Clip*, Fields& f) { f.timing.fadeOutDuraion = 250; }},
        ControlRow{"AudioSpeed", 2, "speedSpinBox", "0.5",
                   [](const Timeline::Clip* clip, Fields& f) { atSpeed(clip, f, 0.5); }},
        ControlRow{"AudioVolume", 2, "volumeSlider", "",
                   [](const Timeline::Clip*, Fields& f) { f.volume = 90; }},
        ControlRow{"AudioNormalize", 2, "normalize", "",
                   [](const Timeline::Clip*, Fields& f) { f.normalized = true; }}),
    [](const testing::TestParamInfo<ControlRow>& info) { return std::string(info.param.name); });

TEST(GeneralSettingsEditorEdits, FinishingAnEditThatKeepsTheValueChangesNothing) {
    Bench bench;
    GeneralSettingsEditor panel(GeneralSettingsEditor::Video);
    panel.setTimeline(bench.timeline);
    panel.show();
    bench.select({bench.video});
    const int steps = bench.undoSteps();
    TimelineTests::Journal journal;

    auto* duration = panel.findChild<QAbstractSpinBox*>(QStringLiteral("durationSpinBox"));
    ASSERT_NE(duration, nullptr);
    duration->setFocus();
    QTest::keyClick(duration, Qt::Key_Enter);
    ASSERT_TRUE(bench.editors.isApplyScheduled(panel.editor()));
    bench.editors.scheduledApply();
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(bench.undoSteps(), steps);
}

TEST(GeneralSettingsEditorClear, ClearGivesTheClipTheValuesOfANewClipInOneStep) {
    Bench bench;
    GeneralSettingsEditor panel(GeneralSettingsEditor::Audio);
    panel.setTimeline(bench.timeline);
    const Fields plain = fieldsOf(bench.audio);
    bench.requester.edit(bench.timeline, [&](Timeline::Object& timeline) {
        Timeline::ClipTiming& timing = timeline.clips.find(bench.audio)->second;
        timing.fadeInDuraion = 200;
        timing.reversed = true;
    });
    bench.changeClip(bench.audio, [](Timeline::Clip& clip) {
        clip.volume = 40;
        clip.volumeNormalize = true;
    });
    bench.select({bench.audio});
    ASSERT_TRUE(panel.isApplied());
    const int steps = bench.undoSteps();

    panel.clear();
    EXPECT_TRUE(fieldsOf(bench.audio) == plain);
    EXPECT_FALSE(panel.isApplied());
    EXPECT_EQ(bench.undoSteps(), steps + 1) << "one undo step";
    panel.clear();
    EXPECT_EQ(bench.undoSteps(), steps + 1) << "nothing left to clear";
}

TEST(GeneralSettingsEditorKinds, EachModeTakesOneClipOfItsKind) {
    Bench bench;
    GeneralSettingsEditor video(GeneralSettingsEditor::Video);
    GeneralSettingsEditor audio(GeneralSettingsEditor::Audio);
    video.setTimeline(bench.timeline);
    audio.setTimeline(bench.timeline);
    bench.select({bench.video, bench.linkedAudio});
    EXPECT_EQ(video.editor()->clips, Clips{bench.video});
    EXPECT_EQ(audio.editor()->clips, Clips{bench.linkedAudio});
    bench.select({bench.video, bench.audio, bench.linkedAudio});
    EXPECT_TRUE(audio.editor()->clips.empty()) << "two sound clips are not one";
    bench.select({bench.audio});
    EXPECT_FALSE(video.isEnabled());
    EXPECT_TRUE(audio.isEnabled());
}

// The greyed panel tells the length of the one clip selected, whatever its
// kind, and no length for none or several; a clip the panel edits shows its
// length, the shortest included.
TEST(GeneralSettingsEditorKinds, TheGreyedPanelShowsTheLengthOfOneClipSelectedAndNoneOfSeveral) {
    Bench bench;
    GeneralSettingsEditor video(GeneralSettingsEditor::Video);
    GeneralSettingsEditor audio(GeneralSettingsEditor::Audio);
    for (GeneralSettingsEditor* panel : {&video, &audio}) {
        panel->setTimeline(bench.timeline);
        panel->show();
    }
    const auto duration = [](const GeneralSettingsEditor& panel) {
        return panel.findChild<QSpinBox*>(QStringLiteral("durationSpinBox"))->text();
    };
    const auto length = [&bench](const Timeline::Clip* clip) {
        return QStringLiteral("%1 ms").arg(bench.timeline->clips.at(clip).duration);
    };

    EXPECT_TRUE(duration(video).trimmed().isEmpty()) << "nothing selected: " << duration(video).toStdString();
    bench.select({bench.audio});
    EXPECT_FALSE(video.isEnabled());
    EXPECT_EQ(duration(video), length(bench.audio)) << "a sound clip in the video panel";
    bench.select({bench.video, bench.audio, bench.linkedAudio});
    EXPECT_FALSE(audio.isEnabled());
    EXPECT_TRUE(duration(audio).trimmed().isEmpty()) << "two sound clips: " << duration(audio).toStdString();

    bench.requester.edit(bench.timeline, [&](Timeline::Object& timeline) {
        timeline.clips.find(bench.audio)->second.duration = Timeline::Clip::MIN_DURATION;
    });
    bench.select({bench.audio});
    ASSERT_TRUE(audio.isEnabled());
    EXPECT_EQ(duration(audio), QStringLiteral("%1 ms").arg(Timeline::Clip::MIN_DURATION));
}

}  // namespace
