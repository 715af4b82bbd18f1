#pragma once

#include "Application.h"

#include <interface/Command/Messages.h>
#include <interface/Package/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Types/String.h>

#include <QtCore/QCommandLineOption>
#include <QtCore/QCommandLineParser>
#include <QtCore/QStringList>

#include <deque>

// Holds what the command line and the file-open events ask for until the
// main window announces that it is ready, then publishes it on the command
// channel: the project to open, the packages to deploy, the slideshow mode.
// What arrives after that is published at once through the same commands.
class Application::CommandProvider
    : public PubSub::Subscriber<Command::ReadyNotification>,
      public PubSub::Publisher<Command::OpenProject, Command::StartSlideshow, Package::DeployRequest> {
public:
    // `arguments` is the command line, the program's path first; it is read
    // when the window is ready and must live as long as the provider.
    explicit CommandProvider(const QStringList& arguments);

    void notify(const Command::ReadyNotification& message) override;

    // A project or packages from a file-open event: held until the window
    // is ready, published at once afterwards.
    void setPendingProject(const Types::String& path);
    void setPendingPackages(const std::deque<Types::String>& paths);

    const Types::String& pendingProject() const;
    const std::deque<Types::String>& pendingPackages() const;
    bool isWindowReady() const;

    void parseCommandLine();

private:
    void publishPending();

    Types::String pendingProject_;
    std::deque<Types::String> pendingPackages_;
    const QStringList& arguments_;
    QCommandLineParser parser_;
    QCommandLineOption modeOption_;
    bool windowReady_ = false;
};
