// The look of every window a person meets, in the program's main window with
// the program's style sheet: the window with each workspace page, each
// dialog that a menu or button opens, both wizards with each of their pages,
// the start dialog and each tutorial. Set KORVEL_LOOK_SHOTS to a folder to
// keep a picture of each.
#include "MainWindowFixture.h"

#include <dialogs/StartDialog/StartDialog.h>
#include <settings/Settings.h>
#include <view/Tutorial/TutorialWidget.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <interface/AppEvents/Sender.h>

#include <appshell/StyleSheets.h>

#include <EventLoop.h>
#include <LookCheck.h>

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QToolButton>

#include <functional>
#include <tuple>
#include <vector>

namespace MainWindowTests {
namespace {

class LookTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (IsSkipped())
            return;
        Settings::setAchievedTutorials({});
        Settings::setDontShowStartDialog(true);
        Korvel::App::ApplyStyleSheet();
    }
    void TearDown() override {
        qApp->setStyleSheet(QString());
        MainWindowFixture::TearDown();
    }
};

// Checks the shown window as it looks now and keeps its picture when asked to.
void expectFinished(QWidget* shown, const QString& name) {
    TestSupport::settle();
    const QStringList faults = TestSupport::lookFaults(shown);
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
    const QString folder = QString::fromLocal8Bit(qgetenv("KORVEL_LOOK_SHOTS"));
    if (!folder.isEmpty())
        shown->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Runs `open`, looks at the dialog that comes up with `look` and closes it;
// tells whether one came up.
bool lookAtDialog(const std::function<void()>& open, const std::function<void(QDialog&)>& look) {
    bool cameUp = false;
    whenModal<QDialog>([&cameUp, look](QDialog& dialog) {
        cameUp = true;
        look(dialog);
        if (dialog.isVisible())
            dialog.reject();
    });
    open();
    TestSupport::settle();
    return cameUp;
}

void clickChild(QWidget& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    TestSupport::settle();
}

// Looks at the dialog once as it opens and once after each button of
// `pages` is clicked.
std::function<void(QDialog&)> pagesOf(const QString& name, std::vector<const char*> pages) {
    return [name, pages](QDialog& dialog) {
        expectFinished(&dialog, name);
        for (const char* page : pages) {
            clickChild(dialog, page);
            expectFinished(&dialog, name + QLatin1Char('-') + QLatin1String(page));
        }
    };
}

TEST_F(LookTest, TheWindowWithEachWorkspacePage) {
    auto* workspace = child<WorkspaceWidget>("workspaceWidget");
    const std::vector<std::pair<const char*, void (WorkspaceWidget::*)()>> pages{
        {"media", &WorkspaceWidget::gotoAddMediaPage},       {"transitions", &WorkspaceWidget::gotoTransitionsPage},
        {"titles", &WorkspaceWidget::gotoTitlesPage},        {"callouts", &WorkspaceWidget::gotoCalloutsPage},
        {"stickers", &WorkspaceWidget::gotoStickersPage},    {"voiceover", &WorkspaceWidget::gotoVoiceOverPage},
        {"effects", &WorkspaceWidget::gotoEffectsPage},      {"tools", &WorkspaceWidget::gotoToolsPage}};
    for (const auto& [name, go] : pages) {
        (workspace->*go)();
        expectFinished(window.get(), QStringLiteral("window-") + QLatin1String(name));
    }
}

struct DialogRow {
    const char* name;
    std::function<void(MainWindow&)> open;
    std::vector<const char*> pages;
};

void trigger(MainWindow& window, const char* action) {
    window.findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

void invoke(MainWindow& window, const char* slot) {
    ASSERT_TRUE(QMetaObject::invokeMethod(&window, slot));
}

const DialogRow dialogs[] = {
    {"projectsettings",
     [](MainWindow& w) { QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("projectSettingsButton")), Qt::LeftButton); },
     {}},
    {"preferences", [](MainWindow& w) { trigger(w, "action_Preferences"); }, {}},
    {"shortcuts", [](MainWindow& w) { trigger(w, "actionKeyboardShortcuts"); }, {}},
    {"transitionwizard", [](MainWindow& w) { invoke(w, "showSlideshowDialog"); }, {}},
    {"slideshow", [](MainWindow& w) { invoke(w, "startSlideshow"); }, {"buttonTransition", "buttonMusic"}},
    {"filmmaker", [](MainWindow& w) { trigger(w, "actionFilmMaker"); },
     {"themeButton", "audioButton", "previewButton", "saveShareButton"}},
};

class DialogLookTest : public LookTest, public testing::WithParamInterface<DialogRow> {};

TEST_P(DialogLookTest, TheDialogAndEachOfItsPages) {
    const DialogRow& row = GetParam();
    const QString name = QString::fromLatin1(row.name);
    EXPECT_TRUE(lookAtDialog([&] { row.open(*window); }, pagesOf(name, row.pages))) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLookTest, testing::ValuesIn(dialogs),
                         [](const testing::TestParamInfo<DialogRow>& info) { return std::string(info.param.name); });

TEST_F(LookTest, TheStartDialog) {
    Settings::setDontShowStartDialog(false);
    bool shown = false;
    whenModal<StartDialog>([&](StartDialog& dialog) {
        shown = true;
        expectFinished(&dialog, QStringLiteral("start"));
        dialog.reject();
    });
    window->newProject();
    TestSupport::settle();
    EXPECT_TRUE(shown);
}

TEST_F(LookTest, EachTutorial) {
    auto* workspace = child<WorkspaceWidget>("workspaceWidget");
    const std::vector<std::tuple<const char*, AppEvents::Event, void (WorkspaceWidget::*)()>> tutorials{
        {"start", AppEvents::EditorStarted, &WorkspaceWidget::gotoAddMediaPage},
        {"clips", AppEvents::ClipsAdded, &WorkspaceWidget::gotoAddMediaPage},
        {"effects", AppEvents::EffectsPageOpened, &WorkspaceWidget::gotoEffectsPage},
        {"transitions", AppEvents::TransitionsPageOpened, &WorkspaceWidget::gotoTransitionsPage},
        {"titles", AppEvents::TitlesPageOpened, &WorkspaceWidget::gotoTitlesPage},
        {"callouts", AppEvents::CalloutsPageOpened, &WorkspaceWidget::gotoCalloutsPage},
        {"stickers", AppEvents::StickersPageOpened, &WorkspaceWidget::gotoStickersPage}};
    for (const auto& [name, event, go] : tutorials) {
        (workspace->*go)();
        AppEvents::publish(event);
        TestSupport::settle();
        TutorialWidget* shown = nullptr;
        for (TutorialWidget* page : window->findChildren<TutorialWidget*>())
            if (page->isVisible())
                shown = page;
        ASSERT_NE(shown, nullptr) << name;
        expectFinished(window.get(), QStringLiteral("tutorial-") + QLatin1String(name));
        shown->close();
    }
}

}  // namespace
}  // namespace MainWindowTests
