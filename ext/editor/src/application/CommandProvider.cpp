#include "CommandProvider.h"

#include <settings/Filesystem.h>

#include <glog/logging.h>

namespace {

// The first of the paths that has a project file's extension; empty for none.
QString firstProjectName(const QStringList& paths) {
    for (const QString& path : paths)
        if (const QString project = Application::projectFileName(path); !project.isEmpty())
            return project;
    return {};
}

}  // namespace

Application::CommandProvider::CommandProvider(const QStringList& arguments)
    : PubSub::Agent("Application::CommandProvider"),
      arguments_(arguments),
      modeOption_({QStringLiteral("m"), QStringLiteral("mode")},
                  QStringLiteral("Editor mode. Can be \"normal\" (default) and \"slideshow\"."), QStringLiteral("mode"),
                  QStringLiteral("normal")) {
    parser_.addOption(modeOption_);
    subscribe(Command::globalCommandObject());
}

void Application::CommandProvider::notify(const Command::ReadyNotification&) {
    windowReady_ = true;
    parseCommandLine();
}

void Application::CommandProvider::setPendingProject(const Types::String& path) {
    pendingProject_ = path;
    if (windowReady_)
        publishPending();
}

void Application::CommandProvider::setPendingPackages(const std::deque<Types::String>& paths) {
    pendingPackages_ = paths;
    if (windowReady_)
        publishPending();
}

const Types::String& Application::CommandProvider::pendingProject() const {
    return pendingProject_;
}

const std::deque<Types::String>& Application::CommandProvider::pendingPackages() const {
    return pendingPackages_;
}

bool Application::CommandProvider::isWindowReady() const {
    return windowReady_;
}

void Application::CommandProvider::parseCommandLine() {
    // Options of other parsers are no error here.
    parser_.parse(arguments_);
    const QStringList named = parser_.positionalArguments();
    const QStringList projects = Filesystem::extractProjectFiles(named);
    if (!projects.isEmpty()) {
        pendingProject_ = projects.first();
    } else if (const QString missing = firstProjectName(named); !missing.isEmpty()) {
        // Opened all the same, for the user to hear that it is not there.
        LOG(WARNING) << "The project file " << missing.toStdString() << " named on the command line does not exist";
        pendingProject_ = missing;
    }
    publishPending();
    if (parser_.isSet(modeOption_) && parser_.value(modeOption_) == QLatin1String("slideshow"))
        PubSub::publish(Command::StartSlideshow());
}

void Application::CommandProvider::publishPending() {
    if (!pendingProject_.isEmpty()) {
        LOG(INFO) << "Opening the project " << pendingProject_.toStdString();
        PubSub::publish(Command::OpenProject(&pendingProject_));
        pendingProject_.clear();
    }
    if (!pendingPackages_.empty()) {
        PubSub::publish(Package::DeployRequest(pendingPackages_));
        pendingPackages_.clear();
    }
}
