#include "MainWindowFixture.h"

#include <settings/Settings.h>
#include <view/Workspace/WorkspaceWidget.h>

#include <SlideshowMaster/SlideshowMaster.h>

#include <interface/AppEvents/Messages.h>
#include <interface/Command/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/String.h>

#include <EventLoop.h>
#include <ModalAnswer.h>

#include <QtWidgets/QStackedWidget>


#include <functional>

// Commands reach the window through the command channel: those held until
// it is ready (the command line's project, files handed over) and those
// published later.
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
    EXPECT_TRUE(provider().isModified()) << "the file came after the new project was ready";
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

// The usage events of the wizards.
class WizardEvents : public PubSub::Subscriber<AppEvents::AppEventNotification> {
public:
    WizardEvents() : PubSub::Agent("WizardEvents") { subscribe(AppEvents::globalObject()); }
    ~WizardEvents() override { unsubscribe(AppEvents::globalObject()); }
    void notify(const AppEvents::AppEventNotification& message) override {
        if (message.event >= AppEvents::SlideshowStarted && message.event <= AppEvents::SlideshowCancelled)
            heard.push_back(message.event);
    }
    std::vector<AppEvents::Event> heard;
};

TEST_F(CommandChannelTest, TheSlideshowModeOpensTheWizardOnANewProject) {
    window->start();
    WizardEvents events;
    QString title;
    int page = -1;
    whenModal<SlideshowMaster>([&](SlideshowMaster& master) {
        title = master.windowTitle();
        page = master.findChild<QStackedWidget*>(QStringLiteral("workSpace"))->currentIndex();
        master.close();
    });
    PubSub::publish(Command::StartSlideshow());
    EXPECT_EQ(title, "Slideshow master");
    EXPECT_EQ(page, 0) << "the photo step first";
    EXPECT_EQ(events.heard, (std::vector<AppEvents::Event>{AppEvents::SlideshowStarted, AppEvents::SlideshowCancelled}));
    EXPECT_EQ(clipCount(), 0);
}

}  // namespace
}  // namespace MainWindowTests
