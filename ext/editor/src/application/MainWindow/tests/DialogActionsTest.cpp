// The window's dialogs as the user opens them: the project settings button
// opens the project settings over the project timeline, whose OK changes
// the timeline's format and whose Cancel leaves it; the Preferences menu
// action (and its application-menu twin) opens the preferences, whose OK
// stores them and whose Cancel stores nothing; the Export button and the
// export actions open the export dialog on their tab, with the project's
// name, while the player keeps the project's paused frame (its time and
// slider stay with it); the transition wizard
// opens over the project timeline.
#include "MainWindowFixture.h"

#include <dialogs/ExportDialog.h>
#include <dialogs/PreferencesDialog.h>
#include <dialogs/ProjectSettingsDialog.h>
#include <dialogs/SlideshowDialog.h>
#include <settings/Settings.h>
#include <view/Player/PlayerControlPanel.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

#include <functional>
#include <tuple>
#include <vector>

namespace MainWindowTests {
namespace {

using DialogActionsTest = MainWindowFixture;

void press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(which), Qt::LeftButton);
}

// Runs `open`, works the dialog of type D that comes up with `act`, and
// tells whether one came up.
template <class D>
bool workDialog(const std::function<void()>& open, const std::function<void(D&)>& act) {
    bool cameUp = false;
    whenModal<D>([&cameUp, act](D& dialog) {
        cameUp = true;
        act(dialog);
        if (dialog.isVisible())
            dialog.reject();
    });
    open();
    TestSupport::settle();
    return cameUp;
}

struct SettingsRow {
    const char* name;
    QDialogButtonBox::StandardButton button;
    bool changes;
};

class ProjectSettingsTest : public DialogActionsTest, public testing::WithParamInterface<SettingsRow> {};

TEST_P(ProjectSettingsTest, TheButtonOpensTheProjectSettingsOverTheTimeline) {
    const SettingsRow& row = GetParam();
    const int width = timeline()->width;
    const int typed = width == 1000 ? 1200 : 1000;
    ASSERT_TRUE(workDialog<ProjectSettingsDialog>(
        [&] { QTest::mouseClick(child<QToolButton>("projectSettingsButton"), Qt::LeftButton); },
        [&](ProjectSettingsDialog& dialog) {
            auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("width"));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text(), QString::number(width)) << "the dialog shows the project's format";
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::number(typed));
            QTest::keyClick(field, Qt::Key_Tab);
            press(dialog, row.button);
        }));
    if (row.changes) {
        EXPECT_TRUE(TestSupport::pumpUntil([&] { return timeline()->width == typed; })) << timeline()->width;
    } else {
        TestSupport::settle();
        EXPECT_EQ(timeline()->width, width);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ProjectSettingsTest,
                         testing::Values(SettingsRow{"ok", QDialogButtonBox::Ok, true},
                                         SettingsRow{"cancel", QDialogButtonBox::Cancel, false}),
                         [](const testing::TestParamInfo<SettingsRow>& info) { return info.param.name; });

struct PreferencesRow {
    const char* name;
    const char* action;
    QDialogButtonBox::StandardButton button;
    bool stores;
};

class PreferencesTest : public DialogActionsTest, public testing::WithParamInterface<PreferencesRow> {};

TEST_P(PreferencesTest, TheMenuActionOpensThePreferences) {
    const PreferencesRow& row = GetParam();
    Settings::setDontShowStartDialog(true);
    ASSERT_TRUE(workDialog<PreferencesDialog>([&] { child<QAction>(row.action)->trigger(); },
                                              [&](PreferencesDialog& dialog) {
                                                  auto* box = dialog.findChild<QCheckBox*>(
                                                      QStringLiteral("newProjectCheckBox"));
                                                  ASSERT_NE(box, nullptr);
                                                  EXPECT_FALSE(box->isChecked());
                                                  box->click();
                                                  press(dialog, row.button);
                                              }));
    EXPECT_EQ(Settings::dontShowStartDialog(), !row.stores);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PreferencesTest,
    testing::Values(PreferencesRow{"ok", "actionPreferences", QDialogButtonBox::Ok, true},
                    PreferencesRow{"cancel", "actionPreferences", QDialogButtonBox::Cancel, false},
                    PreferencesRow{"applicationMenuTwin", "action_Preferences", QDialogButtonBox::Ok, true}),
    [](const testing::TestParamInfo<PreferencesRow>& info) { return info.param.name; });

// No control of the window's own form opens the wizard: the edit strip's
// slideshow button will, through this slot.
TEST_F(DialogActionsTest, TheTransitionWizardOpensOverTheProjectTimeline) {
    addClip(clip(1));
    ASSERT_TRUE(lengthBecomes(1000));
    // What Cancel must leave: every clip's length, transition and its half.
    const auto state = [this] {
        std::vector<std::tuple<long long, long long, const void*>> clips;
        for (const auto& [clip, timing] : std::as_const(timeline()->clips))
            clips.emplace_back(timing.duration, timing.transitionHalf, clip->transition);
        return clips;
    };
    const auto before = state();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(workDialog<SlideshowDialog>(
        [&] { ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "showSlideshowDialog")); },
        [&](SlideshowDialog& dialog) {
            EXPECT_EQ(dialog.parent(), window.get());
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create slideshow"));
            auto* slide = dialog.findChild<QTimeEdit*>(QStringLiteral("slideDuration"));
            ASSERT_NE(slide, nullptr);
            EXPECT_FALSE(slide->isEnabled()) << "the project has no still image";
            press(dialog, QDialogButtonBox::Cancel);
        }));
    EXPECT_EQ(state(), before);
}

struct ExportRow {
    const char* name;
    // The button clicked, or else the action triggered.
    const char* button;
    const char* action;
    // The navigation button checked; null: the one restored stays.
    const char* tab;
};

class ExportDialogTest : public DialogActionsTest, public testing::WithParamInterface<ExportRow> {
protected:
    void open(const ExportRow& row) {
        // The export dialog, a child of the window, has a button of that
        // name too.
        if (row.button)
            QTest::mouseClick(child<QWidget>("exportButtonFrame")->findChild<QPushButton*>(row.button),
                              Qt::LeftButton);
        else
            child<QAction>(row.action)->trigger();
    }
};

TEST_P(ExportDialogTest, OpensTheExportDialogOnItsTab) {
    const ExportRow& row = GetParam();
    addClip(clip(1));
    ASSERT_TRUE(lengthBecomes(1000));
    const Composition::Object* project = timeline()->composition;
    auto* player = child<PlayerControlPanel>("playerControlPanel");
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return player->composition() == project; }));
    ASSERT_TRUE(workDialog<ExportDialog>([&] { open(row); }, [&](ExportDialog& dialog) {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(player->composition(), project) << "the player keeps the project's frame meanwhile";
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("titleLineEdit"))->text(),
                  Settings::projectNameDefault());
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("labelDurationValue"))->text(), "00:01");
        if (row.tab) {
            auto* tab = dialog.findChild<QToolButton*>(QString::fromLatin1(row.tab));
            ASSERT_NE(tab, nullptr);
            EXPECT_TRUE(tab->isChecked());
        }
        dialog.reject();
    }));
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return player->composition() == project; }));
}

TEST_F(DialogActionsTest, ThePlayersTimeAndSliderStayWithThePictureWhileTheExportDialogRuns) {
    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(3000));
    auto* player = child<PlayerControlPanel>("playerControlPanel");
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return player->composition() == timeline()->composition; }));
    // The user puts the playhead in the clip.
    clickClip(timeline()->clips.begin()->first);
    const long long playhead = timeline()->composition->marker->position;
    ASSERT_GT(playhead, 500);
    auto* time = player->findChild<QLabel*>(QStringLiteral("timeDisplay"));
    auto* slider = player->findChild<QSlider*>(QStringLiteral("positionSlider"));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return slider->value() == playhead; }));
    const QString shown = time->text();
    ASSERT_NE(shown, QStringLiteral("00:00:00.000"));

    ASSERT_TRUE(workDialog<ExportDialog>(
        [&] { QTest::mouseClick(child<QPushButton>("exportButton"), Qt::LeftButton); },
        [&](ExportDialog& dialog) {
            EXPECT_EQ(player->composition(), timeline()->composition)
                << "the player keeps the project's frame meanwhile";
            EXPECT_EQ(time->text(), shown) << "the time of the picture still shown";
            EXPECT_EQ(slider->value(), playhead);
            dialog.reject();
        }));
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return player->composition() == timeline()->composition; }));
    EXPECT_EQ(time->text(), shown);
    EXPECT_EQ(slider->value(), playhead);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ExportDialogTest,
    testing::Values(ExportRow{"button", "exportButton", nullptr, nullptr},
                    ExportRow{"menuFile", nullptr, "actionSaveMovieToMediaFile", nullptr},
                    ExportRow{"video", nullptr, "actionExportVideo", "saveAsVideoButton"},
                    ExportRow{"audio", nullptr, "actionExportAudio", "saveOnlyAudioButton"},
                    ExportRow{"online", nullptr, "actionShareToYoutube", "uploadOnlineButton"}),
    [](const testing::TestParamInfo<ExportRow>& info) { return info.param.name; });

}  // namespace
}  // namespace MainWindowTests
