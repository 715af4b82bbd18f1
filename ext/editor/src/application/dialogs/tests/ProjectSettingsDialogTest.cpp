// The project settings dialog as a user works it, over a project timeline
// that the real timeline controller owns and the settings store of a
// sandbox: it shows the timeline's format, corrects typed sizes, keeps
// values that its lists lack, and OK sends one change of the video and one
// of the audio while Cancel sends none.
#include "dialogs/ProjectSettingsDialog.h"
#include "dialogs/ProjectSettingsWidget.h"

#include "DialogTestSupport.h"
#include "SettingsSandbox.h"

#include <interface/Media/Messages.h>
#include <settings/Settings.h>

#include <engine/ChannelLayout.h>

#include <EventLoop.h>

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

using namespace DialogTests;

// The format changes that reach the timeline's followers.
class FormatChanges : public PubSub::Subscriber<Message::Types::Changed<Media::Video>, Message::Types::Changed<Media::Audio>> {
public:
    explicit FormatChanges(const Timeline::Object* timeline) : PubSub::Agent("FormatChanges") {
        subscribe(static_cast<const Media::Video*>(timeline));
        subscribe(static_cast<const Media::Audio*>(timeline));
    }
    void notify(const Message::Types::Changed<Media::Video>&) override { order.push_back("video"); }
    void notify(const Message::Types::Changed<Media::Audio>&) override { order.push_back("audio"); }
    std::vector<std::string> order;
};

// The project's format as the timeline holds it.
struct Format {
    int width = 1920;
    int height = 1080;
    int rateN = 30000;
    int rateD = 1001;
    int resize = 0;
    int sampleRate = 44100;
    int layout = 2;
};

Format formatOf(const Timeline::Object& timeline) {
    return {timeline.width, timeline.height, timeline.frameRateN, timeline.frameRateD,
            static_cast<int>(timeline.resizeMode), timeline.sampleRate, timeline.channelLayout};
}

std::string text(const Format& f) {
    return std::to_string(f.width) + "x" + std::to_string(f.height) + " " + std::to_string(f.rateN) + "/" +
           std::to_string(f.rateD) + " resize " + std::to_string(f.resize) + " " + std::to_string(f.sampleRate) +
           " Hz layout " + std::to_string(f.layout);
}

class ProjectSettingsDialogTest : public ::testing::Test {
protected:
    // A project of the format, worked through the dialog by `act`.
    void run(const Format& format, const std::function<void(ProjectSettingsDialog&)>& act) {
        // One project at a time: a second timeline controller would take its timeline too.
        changes.reset();
        project.reset();
        project = std::make_unique<Project>(std::vector<TimelineTests::ClipShape>{TimelineTests::mainClip('A', 0, 4000)},
                                            [&format](Timeline::Object& timeline) {
                                                timeline.width = format.width;
                                                timeline.height = format.height;
                                                timeline.frameRateN = format.rateN;
                                                timeline.frameRateD = format.rateD;
                                                timeline.resizeMode = static_cast<Media::Video::ResizeMode>(format.resize);
                                                timeline.sampleRate = format.sampleRate;
                                                timeline.channelLayout = format.layout;
                                            });
        changes = std::make_unique<FormatChanges>(project->timeline);
        ProjectSettingsDialog dialog;
        dialog.setSources(project->timeline, project->timeline);
        whileOpen(dialog, [&] { dialog.exec(); }, [&] { act(dialog); });
    }

    static QString shown(const ProjectSettingsDialog& dialog, const char* box) {
        return child<QComboBox>(dialog, box)->currentText();
    }
    static QString field(const ProjectSettingsDialog& dialog, const char* name) {
        return child<QLineEdit>(dialog, name)->text();
    }
    // Types the text over the field's and leaves the field with Tab.
    static void type(ProjectSettingsDialog& dialog, const char* name, const QString& text) {
        auto* edit = child<QLineEdit>(dialog, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    static void press(ProjectSettingsDialog& dialog, QDialogButtonBox::StandardButton which) {
        QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(which), Qt::LeftButton);
    }

    SettingsSandbox sandbox;
    std::unique_ptr<Project> project;
    std::unique_ptr<FormatChanges> changes;
};

TEST_F(ProjectSettingsDialogTest, ShowsTheSourcesAndOkWithoutChangesKeepsThem) {
    struct Row {
        Format source;
        QString geometry, width, height, fps, rate, channels, resize;
        Format kept;
    };
    Format custom;
    custom.width = 1000;
    custom.height = 700;
    Format clamped;
    clamped.width = 5000;
    clamped.height = 3000;
    Format odd;
    odd.width = 1281;
    odd.height = 720;
    Format unreduced;
    unreduced.rateN = 50;
    unreduced.rateD = 2;
    Format unlisted;
    unlisted.rateN = 48;
    unlisted.rateD = 1;
    unlisted.sampleRate = 96000;
    unlisted.layout = 4;
    unlisted.resize = 7;
    Format film;
    film.rateN = 24000;
    film.rateD = 1001;
    film.layout = 12;
    film.sampleRate = 48000;
    film.resize = 2;
    auto with = [](Format f, int width, int height, int n, int d, int resize) {
        f.width = width;
        f.height = height;
        f.rateN = n;
        f.rateD = d;
        f.resize = resize;
        return f;
    };
    const Row rows[] = {
        {Format(), "1920x1080 (16:9)", "1920", "1080", "29.97", "44100", "Stereo", "Letterbox", Format()},
        {custom, "Custom", "1000", "700", "29.97", "44100", "Stereo", "Letterbox", custom},
        {clamped, "4096x2160 (256:135)", "4096", "2160", "29.97", "44100", "Stereo", "Letterbox",
         with(clamped, 4096, 2160, 30000, 1001, 0)},
        {odd, "1280x720 (16:9)", "1280", "720", "29.97", "44100", "Stereo", "Letterbox", with(odd, 1280, 720, 30000, 1001, 0)},
        {unreduced, "1920x1080 (16:9)", "1920", "1080", "25", "44100", "Stereo", "Letterbox",
         with(unreduced, 1920, 1080, 25, 1, 0)},
        // Values the lists lack stay as they are, but the resize mode.
        {unlisted, "1920x1080 (16:9)", "1920", "1080", "48", "96000", "3.0", "Letterbox",
         with(unlisted, 1920, 1080, 48, 1, 0)},
        {film, "1920x1080 (16:9)", "1920", "1080", "23.98", "48000", "5.1", "Crop", film},
    };
    for (const Row& row : rows) {
        const std::string name = text(row.source);
        run(row.source, [&](ProjectSettingsDialog& dialog) {
            EXPECT_EQ(shown(dialog, "geometry"), row.geometry) << name;
            EXPECT_EQ(field(dialog, "width"), row.width) << name;
            EXPECT_EQ(field(dialog, "height"), row.height) << name;
            EXPECT_EQ(shown(dialog, "fps"), row.fps) << name;
            EXPECT_EQ(shown(dialog, "sampleRate"), row.rate) << name;
            EXPECT_EQ(shown(dialog, "channels"), row.channels) << name;
            EXPECT_EQ(shown(dialog, "resizeMethod"), row.resize) << name;
            press(dialog, QDialogButtonBox::Ok);
        });
        EXPECT_EQ(text(formatOf(*project->timeline)), text(row.kept)) << name;
        EXPECT_EQ(changes->order, (std::vector<std::string>{"audio", "video"})) << name;
    }
}

TEST_F(ProjectSettingsDialogTest, TypedSizesAreScaledByTheLockCorrectedAndMatchedToPresets) {
    struct Row {
        bool locked;
        const char* field;
        QString typed;
        QString width, height, geometry;
        // A width typed next, to show the reference the first typing left.
        QString nextWidth, nextHeight;
    };
    const Row rows[] = {
        {true, "width", "1000", "1000", "562", "Custom", "500", "280"},
        {true, "width", "1280", "1280", "720", "1280x720 (16:9)", "640", "360"},
        {true, "height", "540", "960", "540", "Custom", "480", "270"},
        {true, "width", "99", "160", "128", "Custom", "320", "180"},
        {false, "width", "1000", "1000", "1080", "Custom", "500", "1080"},
        {false, "width", "1001", "1000", "1080", "Custom", "1280", "1080"},
        {false, "height", "100", "1920", "128", "Custom", "1280", "128"},
        {false, "height", "1080", "1920", "1080", "1920x1080 (16:9)", "640", "1080"},
    };
    for (const Row& row : rows) {
        const std::string name = std::string(row.locked ? "locked " : "free ") + row.field + " " + row.typed.toStdString();
        Settings::setKeepVideoAspect(row.locked);
        run(Format(), [&](ProjectSettingsDialog& dialog) {
            EXPECT_EQ(child<QToolButton>(dialog, "keepRatioButton")->isChecked(), row.locked) << name;
            type(dialog, row.field, row.typed);
            EXPECT_EQ(field(dialog, "width"), row.width) << name;
            EXPECT_EQ(field(dialog, "height"), row.height) << name;
            EXPECT_EQ(shown(dialog, "geometry"), row.geometry) << name;
            type(dialog, "width", row.nextWidth);
            EXPECT_EQ(field(dialog, "height"), row.nextHeight) << name;
            press(dialog, QDialogButtonBox::Cancel);
        });
        EXPECT_TRUE(changes->order.empty()) << name;
        EXPECT_EQ(project->timeline->width, 1920) << name;
    }
}

TEST_F(ProjectSettingsDialogTest, APresetSetsTheReferenceAndCustomKeepsTheFields) {
    Settings::setKeepVideoAspect(true);
    run(Format(), [&](ProjectSettingsDialog& dialog) {
        auto* geometry = child<QComboBox>(dialog, "geometry");
        geometry->setFocus();
        QTest::keyClick(geometry, Qt::Key_Up);
        EXPECT_EQ(shown(dialog, "geometry"), QStringLiteral("1280x960 (4:3)"));
        EXPECT_EQ(field(dialog, "width"), QStringLiteral("1280"));
        EXPECT_EQ(field(dialog, "height"), QStringLiteral("960"));
        QTest::keyClick(geometry, Qt::Key_End);
        EXPECT_EQ(shown(dialog, "geometry"), QStringLiteral("Custom"));
        EXPECT_EQ(field(dialog, "width"), QStringLiteral("1280")) << "Custom keeps the fields";
        EXPECT_EQ(field(dialog, "height"), QStringLiteral("960"));
        type(dialog, "width", QStringLiteral("800"));
        EXPECT_EQ(field(dialog, "height"), QStringLiteral("600")) << "the preset's 4:3 is the locked ratio";
        EXPECT_EQ(shown(dialog, "geometry"), QStringLiteral("Custom"));
        press(dialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(project->timeline->width, 800);
    EXPECT_EQ(project->timeline->height, 600);
}

TEST_F(ProjectSettingsDialogTest, OkTakesAWidthStillBeingTypedAndTheChosenValues) {
    Settings::setKeepVideoAspect(true);
    run(Format(), [&](ProjectSettingsDialog& dialog) {
        for (const char* box : {"fps", "sampleRate", "channels", "resizeMethod"}) {
            auto* combo = child<QComboBox>(dialog, box);
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Home);
        }
        auto* width = child<QLineEdit>(dialog, "width");
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("1000"));
        press(dialog, QDialogButtonBox::Ok);
    });
    Format expected;
    expected.width = 1000;
    expected.height = 562;
    expected.rateN = 8;
    expected.rateD = 1;
    expected.sampleRate = 8000;
    expected.layout = 1;
    EXPECT_EQ(text(formatOf(*project->timeline)), text(expected));
    EXPECT_EQ(changes->order, (std::vector<std::string>{"audio", "video"}));
}

TEST_F(ProjectSettingsDialogTest, CancelSendsNothingButTheLockIsStored) {
    Settings::setKeepVideoAspect(true);
    run(Format(), [&](ProjectSettingsDialog& dialog) {
        auto* lock = child<QToolButton>(dialog, "keepRatioButton");
        EXPECT_EQ(lock->toolTip(), QStringLiteral("Set custom values"));
        QTest::mouseClick(lock, Qt::LeftButton);
        EXPECT_EQ(lock->toolTip(), QStringLiteral("Scale proportionally"));
        type(dialog, "width", QStringLiteral("800"));
        press(dialog, QDialogButtonBox::Cancel);
    });
    EXPECT_TRUE(changes->order.empty());
    EXPECT_EQ(project->timeline->width, 1920);
    EXPECT_FALSE(Settings::keepVideoAspect());
}

TEST_F(ProjectSettingsDialogTest, TheDialogKeepsItsSizeOnceShown) {
    run(Format(), [&](ProjectSettingsDialog& dialog) {
        EXPECT_EQ(dialog.minimumSize(), dialog.size());
        EXPECT_EQ(dialog.maximumSize(), dialog.size());
        press(dialog, QDialogButtonBox::Cancel);
    });
}

TEST(ProjectSettingsWidget, SetSettingsShowsAndAppliesAtOnce) {
    SettingsSandbox sandbox;
    Project project({TimelineTests::mainClip('A', 0, 4000)});
    FormatChanges changes(project.timeline);
    ProjectSettingsWidget widget;
    widget.setSources(project.timeline, project.timeline);
    std::vector<QPair<int, int>> geometries;
    QObject::connect(&widget, &ProjectSettingsWidget::geometryChanged,
                     [&geometries](QPair<int, int> size) { geometries.push_back(size); });
    widget.setSettings(qMakePair(1280, 720), Media::Video::Stretch, boost::rational<long long>(25), 48000,
                       Korvel::Conf::CL_MONO);
    Format expected;
    expected.width = 1280;
    expected.height = 720;
    expected.rateN = 25;
    expected.rateD = 1;
    expected.resize = 1;
    expected.sampleRate = 48000;
    expected.layout = 1;
    EXPECT_EQ(text(formatOf(*project.timeline)), text(expected));
    EXPECT_EQ(changes.order, (std::vector<std::string>{"audio", "video"}));
    ASSERT_FALSE(geometries.empty());
    EXPECT_EQ(geometries.back(), qMakePair(1280, 720));
}

}  // namespace
