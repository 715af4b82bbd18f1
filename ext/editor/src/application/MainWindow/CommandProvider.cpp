#include "MainWindow/CommandProvider.h"

#include "MainWindow/MainWindowImpl.h"

#include <interface/Command/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/String.h>
#include <view/Workspace/WorkspaceWidget.h>

class MainWindow::CommandProvider::Impl
    : public PubSub::Subscriber<Command::AddFile, Command::ShowToolsPage, Command::Minimize, Command::RestoreGeometry,
                                Command::OpenProject, Command::StartSlideshow>,
      public PubSub::Publisher<Command::ReadyNotification> {
public:
    explicit Impl(MainWindow* window) : PubSub::Agent("CommandProvider"), window_(window) {
        subscribe(Command::globalCommandObject());
        // Publishers answer at once, so held commands arrive here now.
        PubSub::publish(Command::ReadyNotification());
    }

    bool filesAdded = false;

private:
    // Files, projects and the slideshow wait for the modal work that runs:
    // a project under a dialog must not change.
    void notify(const Command::AddFile& command) override {
        window_->runOutsideModalWork([window = window_, path = QString(*command.path)] { window->addFile(path); });
        filesAdded = true;
    }
    void notify(const Command::ShowToolsPage&) override { window_->impl_->form->workspaceWidget->gotoToolsPage(); }
    void notify(const Command::Minimize&) override {
        window_->saveSettings();
        window_->setWindowState(window_->windowState() ^ Qt::WindowMinimized);
    }
    void notify(const Command::RestoreGeometry&) override {
        if (!window_->isMinimized())
            return;
        if (window_->isMaximized())
            window_->showMaximized();
        else
            window_->showNormal();
    }
    void notify(const Command::OpenProject& command) override {
        window_->runOutsideModalWork(
            [window = window_, path = QString(*command.path)] { window->openProject(path); });
    }
    void notify(const Command::StartSlideshow&) override {
        window_->runOutsideModalWork([window = window_] { window->startSlideshow(); });
    }

    MainWindow* window_;
};

MainWindow::CommandProvider::CommandProvider(MainWindow* window)
    : QObject(window), impl_(std::make_unique<Impl>(window)) {}

MainWindow::CommandProvider::~CommandProvider() = default;

bool MainWindow::CommandProvider::filesAdded() const { return impl_->filesAdded; }
