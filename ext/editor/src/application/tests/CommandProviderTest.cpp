#include "CommandProvider.h"

#include "SettingsSandbox.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace {

// Records the commands and deploy requests in the order they arrive.
class Recorder : public PubSub::Subscriber<Command::OpenProject, Command::StartSlideshow, Package::DeployRequest> {
public:
    Recorder() : PubSub::Agent("Recorder") {
        subscribe(Command::globalCommandObject());
        subscribeAll(typeid(Package::Object).name());
    }
    void notify(const Command::OpenProject& command) override { seen.push_back("open " + name(*command.path)); }
    void notify(const Command::StartSlideshow&) override { seen.push_back("slideshow"); }
    void notify(const Package::DeployRequest& request) override {
        for (const Types::String& file : request.files)
            seen.push_back("deploy " + name(file));
    }

    std::vector<std::string> seen;

private:
    static std::string name(const QString& path) { return QFileInfo(path).fileName().toStdString(); }
};

class WindowReady : public PubSub::Publisher<Command::ReadyNotification> {
public:
    WindowReady() : PubSub::Agent("CommandProvider") { PubSub::publish(Command::ReadyNotification()); }
};

class CommandProviderTest : public testing::Test {
protected:
    QString file(const QString& name) { return sandbox.makeFile(name); }

    SettingsSandbox sandbox;
    Recorder recorder;
};

struct CommandLineCase {
    const char* what;
    std::vector<const char*> arguments;  // "@name" is a file made in the sandbox
    std::vector<std::string> published;
};

TEST_F(CommandProviderTest, CommandLinesArePublishedWhenTheWindowIsReady) {
    const CommandLineCase cases[] = {
        {"no arguments", {}, {}},
        {"a project", {"@one.rmpj"}, {"open one.rmpj"}},
        {"two projects open the first", {"@one.rmpj", "@two.rmpj"}, {"open one.rmpj"}},
        {"a missing project alone is opened, to be reported", {"missing.rmpj"}, {"open missing.rmpj"}},
        {"a missing file of another extension", {"missing.mp4"}, {}},
        {"another extension", {"@clip.mp4"}, {}},
        {"the extension in capitals", {"@clip.mp4", "@one.RMPJ"}, {"open one.RMPJ"}},
        {"the first existing project", {"missing.rmpj", "@two.rmpj"}, {"open two.rmpj"}},
        {"slideshow after the project", {"--mode", "slideshow", "@one.rmpj"}, {"open one.rmpj", "slideshow"}},
        {"short mode option", {"-m", "slideshow"}, {"slideshow"}},
        {"normal mode", {"-m", "normal", "@one.rmpj"}, {"open one.rmpj"}},
        {"mode is case-sensitive", {"--mode", "Slideshow"}, {}},
        {"a foreign option's value stays positional", {"--input-project", "@one.rmpj"}, {"open one.rmpj"}},
        {"a package on the command line is not deployed", {"@pack.kpack"}, {}},
    };
    for (const CommandLineCase& c : cases) {
        QStringList arguments{QStringLiteral("reelmont")};
        for (const char* argument : c.arguments)
            arguments << (argument[0] == '@' ? file(QString::fromUtf8(argument + 1)) : QString::fromUtf8(argument));
        recorder.seen.clear();
        Application::CommandProvider provider(arguments);
        EXPECT_TRUE(recorder.seen.empty()) << c.what;
        { WindowReady ready; }
        EXPECT_EQ(recorder.seen, c.published) << c.what;
        EXPECT_TRUE(provider.pendingProject().isEmpty()) << c.what;
    }
}

TEST_F(CommandProviderTest, FileOpenEventsWaitForTheWindowAndTheCommandLineWins) {
    const QStringList arguments{QStringLiteral("reelmont"), file(QStringLiteral("line.rmpj"))};
    Application::CommandProvider provider(arguments);
    provider.setPendingProject(file(QStringLiteral("event.rmpj")));
    provider.setPendingPackages({file(QStringLiteral("a.kpack")), file(QStringLiteral("b.kpack"))});
    EXPECT_TRUE(recorder.seen.empty());
    { WindowReady ready; }
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"open line.rmpj", "deploy a.kpack", "deploy b.kpack"}));
    EXPECT_TRUE(provider.pendingPackages().empty());
}

TEST_F(CommandProviderTest, WhatArrivesAfterTheWindowIsReadyIsPublishedAtOnce) {
    const QStringList arguments{QStringLiteral("reelmont")};
    Application::CommandProvider provider(arguments);
    { WindowReady ready; }
    ASSERT_TRUE(provider.isWindowReady());
    provider.setPendingProject(file(QStringLiteral("late.rmpj")));
    provider.setPendingPackages({file(QStringLiteral("late.kpack"))});
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"open late.rmpj", "deploy late.kpack"}));
    EXPECT_TRUE(provider.pendingProject().isEmpty());
    EXPECT_TRUE(provider.pendingPackages().empty());
}

}  // namespace
