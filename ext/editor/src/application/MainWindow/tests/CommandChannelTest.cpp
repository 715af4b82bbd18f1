#include "MainWindowFixture.h"

#include <handlers/RecentProjectsActionHandler.h>
#include <settings/Settings.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <appaids/ActionParser.h>
#include <appshell/Application.h>
#include <interface/Command/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/String.h>

#include <EventLoop.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <functional>

// Commands reach the window through the command channel: those held until
// it is ready (the command line's project, files handed over) and those of
// the recent-projects menu.
namespace MainWindowTests {
namespace {

// Holds one command until the window announces that it is ready, as the
// program's command line does.
class HeldCommand : public PubSub::Subscriber<Command::ReadyNotification>,
                    public PubSub::Publisher<Command::OpenProject, Command::AddFile> {
public:
    explicit HeldCommand(std::function<void()> publish)
        : PubSub::Agent("HeldCommand"), publish_(std::move(publish)) {
        subscribe(Command::globalCommandObject());
    }
    ~HeldCommand() override { unsubscribe(Command::globalCommandObject()); }
    void notify(const Command::ReadyNotification&) override {
        ++readies;
        publish_();
    }
    int readies = 0;

private:
    std::function<void()> publish_;
};

using CommandChannelTest = MainWindowFixture;

TEST_F(CommandChannelTest, AProjectHeldUntilTheStartOpensInsteadOfANewProject) {
    const QString path = projectFile("held.rmpj");
    writeProject(path, 2);
    const Types::String held(path);
    HeldCommand command([&] { PubSub::publish(Command::OpenProject(&held)); });
    window->start();
    EXPECT_EQ(command.readies, 1);
    EXPECT_EQ(provider().projectPath(), path);
    EXPECT_EQ(clipCount(), 4) << "two clips with their sound";
    EXPECT_FALSE(provider().isModified()) << "no new project replaced it";
}

TEST_F(CommandChannelTest, AFileHeldUntilTheStartIsAddedAndNoNewProjectFollows) {
    const Types::String held(clip(2));
    HeldCommand command([&] { PubSub::publish(Command::AddFile(&held)); });
    window->start();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return clipCount() > 0; }));
    EXPECT_TRUE(provider().isModified()) << "a new project would have dropped the file";
}

TEST_F(CommandChannelTest, AFileArrivingDuringTheStartDialogClosesItAndIsAdded) {
    window->start();
    Settings::setDontShowStartDialog(false);
    const Types::String file(clip(2));
    // Published while the start dialog is up, as a companion program does.
    QTimer::singleShot(200, [&] { PubSub::publish(Command::AddFile(&file)); });
    window->newProject();
    EXPECT_TRUE(TestSupport::pumpUntil([&] { return clipCount() > 0; }));
}

// The recent-projects menu over the program's parser.
class RecentCommandTest : public MainWindowFixture {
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

TEST_F(RecentCommandTest, ChoosingARecentProjectOpensIt) {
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

TEST_F(CommandChannelTest, TheToolsPageAndAWindowThatIsNotMinimized) {
    window->start();
    auto* workspace = child<WorkspaceWidget>("workspaceWidget");
    ASSERT_NE(workspace, nullptr);
    bool opened = false;
    QObject::connect(workspace, &WorkspaceWidget::toolsPageOpened, [&] { opened = true; });
    PubSub::publish(Command::ShowToolsPage());
    EXPECT_TRUE(opened);
    const QRect before = window->geometry();
    PubSub::publish(Command::RestoreGeometry());
    TestSupport::settle();
    EXPECT_EQ(window->geometry(), before);
    EXPECT_FALSE(window->isMinimized());
}

}  // namespace
}  // namespace MainWindowTests
