#include "SettingsSandbox.h"

#include <handlers/RecentProjectsActionHandler.h>
#include <settings/RecentPaths.h>

#include <appaids/ActionParser.h>
#include <interface/Command/Messages.h>
#include <interface/Command/Object.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/String.h>

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// The open commands as the main window's command receiver gets them.
class Commands : public PubSub::Subscriber<Command::OpenProject> {
public:
    Commands() : PubSub::Agent("RecentProjectsTest::Commands") { subscribeAll(typeid(Command::Object).name()); }
    void notify(const Command::OpenProject& command) override { opened << (command.path ? QString(*command.path) : QStringLiteral("<null>")); }

    QStringList opened;
};

QStringList texts(const QMenu* menu) {
    QStringList result;
    for (const QAction* action : menu->actions())
        result << action->text();
    return result;
}

// A window with a File menu holding the tagged submenu, a second tagged
// menu and an untagged one, parsed by the real parser with the handler.
class RecentProjectsTest : public testing::Test {
protected:
    void SetUp() override { sandbox.customize(QStringLiteral("ProjectFileExtension"), QStringLiteral("rmpj")); }

    QString project(const QString& name) { return sandbox.makeFile(QStringLiteral("projects/") + name + ".rmpj"); }

    void build() {
        QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
        recent = new QMenu(QStringLiteral("Recent Projects"), file);
        recent->setProperty("recentProjects", QString());
        file->addMenu(recent);
        other = new QMenu(QStringLiteral("Again"), &window);
        other->setProperty("recentProjects", QString());
        plain = window.menuBar()->addMenu(QStringLiteral("Edit"));
        plain->addAction(QStringLiteral("Undo"));
        handler = new RecentProjectsActionHandler();
        parser.AddHandler(handler);
        parser.Parse(&window);
    }

    SettingsSandbox sandbox;
    QMainWindow window;
    Korvel::App::ActionParser parser;
    RecentProjectsActionHandler* handler = nullptr;
    QPointer<QMenu> recent;
    QPointer<QMenu> other;
    QMenu* plain = nullptr;
};

TEST_F(RecentProjectsTest, AnEmptyListLeavesTheTaggedMenusEmpty) {
    build();
    EXPECT_TRUE(recent->actions().isEmpty());
    EXPECT_TRUE(other->actions().isEmpty());
    EXPECT_EQ(texts(plain), QStringList{QStringLiteral("Undo")});
}

TEST_F(RecentProjectsTest, EveryTaggedMenuShowsTheListMostRecentFirst) {
    const QString first = project("first");
    const QString second = project("second");
    const QString third = project("third");
    for (const QString& path : {first, second, third})
        Project::addToRecent(path);
    build();

    const QStringList expected = {third, second, first};
    EXPECT_EQ(texts(recent), expected);
    EXPECT_EQ(texts(other), expected);
    EXPECT_EQ(recent->actions(), other->actions());
    for (QAction* action : recent->actions())
        EXPECT_EQ(action->data().toString(), action->text());
    EXPECT_EQ(texts(plain), QStringList{QStringLiteral("Undo")});

    // A menu that goes is no longer filled.
    delete other.data();
    Project::addToRecent(second);
    parser.Update();
    EXPECT_EQ(texts(recent), (QStringList{second, third, first}));
}

TEST_F(RecentProjectsTest, ReopeningMovesTheEntryUpWithoutANewAction) {
    const QString first = project("first");
    const QString second = project("second");
    Project::addToRecent(first);
    Project::addToRecent(second);
    build();
    QAction* firstAction = recent->actions().at(1);
    QAction* secondAction = recent->actions().at(0);

    Project::addToRecent(first);
    parser.Update();
    EXPECT_EQ(recent->actions(), (QList<QAction*>{firstAction, secondAction}));
    EXPECT_EQ(handler->actions().size(), 2);
    EXPECT_EQ(handler->findChildren<QAction*>().size(), 2);
}

TEST_F(RecentProjectsTest, ASixthProjectDropsTheOldestAndItsAction) {
    QStringList paths;
    for (int n = 1; n <= 6; ++n)
        paths << project(QStringLiteral("p%1").arg(n));
    for (int n = 0; n < 5; ++n)
        Project::addToRecent(paths[n]);
    build();
    QPointer<QAction> oldest = recent->actions().last();
    ASSERT_EQ(oldest->text(), paths[0]);

    Project::addToRecent(paths[5]);
    parser.Update();
    EXPECT_EQ(texts(recent), (QStringList{paths[5], paths[4], paths[3], paths[2], paths[1]}));
    EXPECT_TRUE(oldest.isNull());
}

TEST_F(RecentProjectsTest, EntriesDifferingInCaseGetTwoActions) {
    const QString lower = project("one");
    const QString upper = project("One");
    Project::addToRecent(lower);
    Project::addToRecent(upper);
    build();
    EXPECT_EQ(texts(recent), (QStringList{upper, lower}));
}

TEST_F(RecentProjectsTest, ChoosingAnEntryAsksOnceToOpenTheStoredPathEvenWhenItIsGone) {
    const QString kept = project("kept");
    const QString gone = project("gone");
    Project::addToRecent(kept);
    Project::addToRecent(gone);
    build();
    ASSERT_TRUE(QFile::remove(gone));
    Commands commands;

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    recent->popup(window.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(recent));
    QAction* entry = recent->actions().first();
    ASSERT_EQ(entry->text(), gone);
    QTest::mouseClick(recent, Qt::LeftButton, {}, recent->actionGeometry(entry).center());

    EXPECT_EQ(commands.opened, QStringList{gone});
}

}  // namespace
