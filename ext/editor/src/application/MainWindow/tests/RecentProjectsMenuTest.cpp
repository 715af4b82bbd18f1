#include "MainWindowFixture.h"

#include <handlers/RecentProjectsActionHandler.h>

#include <appaids/ActionParser.h>
#include <appshell/Application.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

QStringList texts(const QMenu* menu) {
    QStringList result;
    for (const QAction* action : menu->actions())
        result << action->text();
    return result;
}

// The window over the program's action parser with its recent-projects handler.
class RecentProjectsMenuTest : public MainWindowTests::MainWindowFixture {
protected:
    void SetUp() override {
        parser.AddHandler(new RecentProjectsActionHandler());
        Korvel::App::Application::instance().SetActionParser(&parser);
        MainWindowFixture::SetUp();
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        Korvel::App::Application::instance().SetActionParser(nullptr);
    }

    Korvel::App::ActionParser parser;
};

// The window's File menu lists the projects it loads and saves under a new name.
TEST_F(RecentProjectsMenuTest, TheFileMenuListsTheProjectsLoadedAndSavedAs) {
    int changes = 0;
    QObject::connect(window.get(), &MainWindow::recentProjectsChanged, &parser, [&] { ++changes; });
    auto* menu = child<QMenu>("menuRecentProjects");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().isEmpty());

    const QString loaded = projectFile(QStringLiteral("loaded.rmpj"));
    writeProject(loaded, 1);
    window->loadProject(loaded);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(texts(menu), QStringList{loaded});

    const QString saved = projectFile(QStringLiteral("saved.rmpj"));
    answerFiles({saved});
    ASSERT_TRUE(window->saveProjectAs());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(texts(menu), (QStringList{saved, loaded}));

    // A cancelled save-as changes nothing.
    answerFiles({QString()});
    EXPECT_FALSE(window->saveProjectAs());
    EXPECT_EQ(changes, 2);
}

// A chosen entry opens its project through the window.
TEST_F(RecentProjectsMenuTest, ChoosingARecentProjectOpensIt) {
    window->start();
    const QString first = projectFile("first.rmpj");
    const QString second = projectFile("second.rmpj");
    writeProject(first, 1);
    writeProject(second, 2);
    window->loadProject(first);
    window->loadProject(second);
    ASSERT_EQ(clipCount(), 4);
    auto* menu = child<QMenu>("menuRecentProjects");
    ASSERT_EQ(menu->actions().size(), 2);
    QAction* entry = menu->actions().at(1);
    ASSERT_EQ(entry->text(), first);
    entry->trigger();
    EXPECT_EQ(provider().projectPath(), first);
    EXPECT_EQ(clipCount(), 2);
}

}  // namespace
