#include "MainWindowFixture.h"

#include <settings/Customization.h>
#include <util/Format.h>
#include <view/Timeline/Items/ClipItem.h>
#include <view/Timeline/TimelineScene.h>
#include <view/Timeline/TimelineWidget.h>
#include <view/Timeline/tests/ContextMenuReader.h>

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Types/String.h>
#include <interface/Timeline/Object.h>

#include <EventLoop.h>
#include <MediaFixtures.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace MainWindowTests {
namespace {

using MainWindowTest = MainWindowFixture;

QString title(const QString& project) {
    return QStringLiteral("%1 - %2 [*]").arg(Customization::applicationName(), project);
}

TEST_F(MainWindowTest, TitleAndModifiedMarkFollowEditsAndSaves) {
    EXPECT_EQ(window->windowTitle(), title("New Project"));
    EXPECT_FALSE(window->isWindowModified()) << "a new project counts as saved";

    addClip(clip());
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return window->isWindowModified(); }));

    const QString path = projectFile("Trip.to.sea.rmpj");
    answerFiles({path});
    ASSERT_TRUE(window->saveProject());
    EXPECT_FALSE(window->isWindowModified());
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return window->windowTitle() == title("Trip.to.sea"); }));

    child<QAction>("actionUndo")->trigger();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return clipCount() == 0 && window->isWindowModified(); }));
    child<QAction>("actionRedo")->trigger();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return clipCount() > 0; }));
}

TEST_F(MainWindowTest, TotalTimeAndProjectSettingsFollowTheTimeline) {
    auto* total = child<QLabel>("totalTime");
    auto* settings = child<QLabel>("projectSettings");
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return total->text() == Format::time(0); }));
    EXPECT_EQ(settings->text(), Format::projectSettings(timeline(), timeline()));

    addClip(clip(3));
    ASSERT_TRUE(lengthBecomes(3000));
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return total->text() == Format::time(3); }));
    addClip(clip(2));
    ASSERT_TRUE(lengthBecomes(5000));
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return total->text() == Format::time(5); }));
    EXPECT_EQ(settings->text(), Format::projectSettings(timeline(), timeline()));
}

TEST_F(MainWindowTest, ASaveShowsSavingThenSavedThenNothing) {
    auto* stack = child<QStackedWidget>("stackedSaveState");
    QStringList pages;
    QObject::connect(stack, &QStackedWidget::currentChanged,
                     [&](int) { pages << stack->currentWidget()->objectName(); });
    addClip(clip());
    answerFiles({projectFile("pages.rmpj")});
    ASSERT_TRUE(window->saveProject());
    EXPECT_EQ(stack->currentWidget()->objectName(), "pageSaveStateSaving");
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return pages.endsWith("pageSaveStateEmpty"); }));
    // A save also settles the autosave: the indicator passes AutoSaving
    // within the same call, unseen.
    EXPECT_EQ(pages.mid(pages.indexOf("pageSaveStateSaving")),
              (QStringList{"pageSaveStateSaving", "pageSaveStateSaved", "pageSaveStateEmpty"}));
}

TEST_F(MainWindowTest, AnAutosaveShowsAutosavingThenNothing) {
    dropWindow();
    states = std::make_unique<State::Controller>(true, QStringLiteral("rmpj"), autosaveFolder);
    makeWindow();
    auto* stack = child<QStackedWidget>("stackedSaveState");
    QStringList pages;
    QObject::connect(stack, &QStackedWidget::currentChanged,
                     [&](int) { pages << stack->currentWidget()->objectName(); });
    addClip(clip());
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return provider().hasAutoSave() && pages.size() == 2; }));
    EXPECT_EQ(pages, (QStringList{"pageSaveStateAutoSaving", "pageSaveStateEmpty"}));
    EXPECT_TRUE(window->isWindowModified()) << "an autosave leaves the project unsaved";
}

TEST_F(MainWindowTest, AnAutosaveDoesNotReplaceSaving) {
    auto* stack = child<QStackedWidget>("stackedSaveState");
    window->updateSaveState(true, false);
    window->updateSaveState(false, true);
    EXPECT_EQ(stack->currentWidget()->objectName(), "pageSaveStateSaving");
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stack->currentWidget()->objectName() == "pageSaveStateEmpty"; }));
    window->updateSaveState(false, true);
    EXPECT_EQ(stack->currentWidget()->objectName(), "pageSaveStateAutoSaving");
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return stack->currentWidget()->objectName() == "pageSaveStateEmpty"; }));
}

TEST_F(MainWindowTest, TheLayoutSurvivesARestart) {
    auto* top = child<QSplitter>("splitterTopPanel");
    auto* main = child<QSplitter>("splitterMain");
    window->resize(1500, 900);
    TestSupport::settle();
    top->setSizes({900, 600});
    main->setSizes({500, 400});
    const QList<int> topSizes = top->sizes();
    const QList<int> mainSizes = main->sizes();
    window->close();
    dropWindow();

    makeWindow();
    window->restoreSettings();
    TestSupport::settle();
    EXPECT_EQ(window->size(), QSize(1500, 900));
    EXPECT_EQ(child<QSplitter>("splitterTopPanel")->sizes(), topSizes);
    EXPECT_EQ(child<QSplitter>("splitterMain")->sizes(), mainSizes);
}

TEST_F(MainWindowTest, AModalDialogStopsDropsOnTheTimeline) {
    auto* timelineWidget = child<TimelineWidget>("timeline");
    ASSERT_TRUE(timelineWidget->isEnabled());
    bool blockedWhileShown = false;
    QDialog dialog(window.get());
    whenModal<QDialog>([&](QDialog& shown) {
        blockedWhileShown = !timelineWidget->isEnabled();
        shown.reject();
    });
    dialog.exec();
    EXPECT_TRUE(blockedWhileShown);
    TestSupport::settle();
    EXPECT_TRUE(timelineWidget->isEnabled());
}

TEST_F(MainWindowTest, TheTimelinesFileInfoRequestOpensTheFileInfo) {
    const QString path = clip();
    addClip(path);
    const Timeline::Clip* first = timeline()->clips.begin()->first;
    QString shownTitle;
    whenModal<QDialog>([&](QDialog& dialog) {
        shownTitle = dialog.windowTitle();
        dialog.reject();
    });
    emit child<TimelineWidget>("timeline")->fileInfoRequested(first->file);
    EXPECT_TRUE(shownTitle.contains(QFileInfo(path).fileName())) << shownTitle.toStdString();
}

// File information, opened from a clip's menu on the timeline, names the
// format that the file's extension and brand say.
TEST_F(MainWindowTest, FileInformationNamesTheFormatByTheFilesBrand) {
    const auto made = [](const char* name, const char* format, std::vector<std::string> more) {
        std::vector<std::string> arguments{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1",
                                           "-c:v", "mpeg4", "-f", format};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return QString::fromStdString(Korvel::Test::MakeWithFfmpeg(name, arguments));
    };
    const struct {
        QString path;
        const char* format;
    } files[] = {
        {made("information_isom.mp4", "mp4", {}), "MP4"},
        {made("information_mp42.mp4", "mp4", {"-brand", "mp42"}), "MP4"},
        {made("information_qt.mov", "mov", {}), "QuickTime / MOV"},
    };
    TimelineScene* scene = child<TimelineWidget>("timeline")->timelineScene();
    QGraphicsView* view = scene->views().front();
    for (const auto& file : files) {
        SCOPED_TRACE(file.path.toStdString());
        addClip(file.path);
        const Timeline::Clip* added = nullptr;
        for (const auto& entry : timeline()->clips)
            if (entry.first->type == Timeline::Clip::Video && entry.first->file && entry.first->file->path &&
                QString(*entry.first->file->path) == file.path)
                added = entry.first;
        ASSERT_NE(added, nullptr);
        const QPointF at = scene->clipItem(added)->sceneBoundingRect().center();
        view->ensureVisible(QRectF(at, QSizeF(1, 1)), 0, 0);
        QString shown;
        whenModal<QDialog>([&shown](QDialog& dialog) {
            if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileFormatName")))
                shown = label->text();
            dialog.reject();
        });
        TimelineViewTests::openContextMenu(*view, at, QStringLiteral("File information"));
        EXPECT_TRUE(TestSupport::pumpUntil([&shown] { return !shown.isEmpty(); }));
        EXPECT_EQ(shown, QLatin1String(file.format));
    }
}

TEST_F(MainWindowTest, AfterClosingBeginsTheProviderCallsNothingOnTheWindow) {
    // The window's own delayed updates, scheduled before, run first.
    ASSERT_TRUE(TestSupport::pumpUntil([&] {
        const auto timers = window->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        return std::none_of(timers.begin(), timers.end(),
                            [](const QTimer* timer) { return timer->isActive() && timer->isSingleShot(); });
    }));
    const QString before = window->windowTitle();
    provider().disableMainWindowUpdates();
    addClip(clip());
    TestSupport::settle();
    EXPECT_EQ(window->windowTitle(), before);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(provider().isModified());
}

}  // namespace
}  // namespace MainWindowTests
