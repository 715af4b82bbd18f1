#include "MainWindowFixture.h"

#include <handlers/RecentProjectsActionHandler.h>

#include <appaids/ActionParser.h>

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

using RecentProjectsMenuTest = MainWindowTests::MainWindowFixture;

// The window's File menu, parsed as the program parses it, lists the
// projects it loads and saves under a new name.
TEST_F(RecentProjectsMenuTest, TheFileMenuListsTheProjectsLoadedAndSavedAs) {
    Korvel::App::ActionParser parser;
    parser.AddHandler(new RecentProjectsActionHandler());
    parser.Parse(window.get());
    int changes = 0;
    QObject::connect(window.get(), &MainWindow::recentProjectsChanged, &parser, [&] {
        ++changes;
        parser.Update();
    });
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

}  // namespace
