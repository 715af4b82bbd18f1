#include <logic/IPC/Engine.h>

#include <Protocols/DefaultProtocol/DefaultProtocol.h>
#include <appshell/Application.h>
#include <interface/Types/String.h>
#include <settings/Filesystem.h>
#include <settings/Settings.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <glog/logging.h>

#include <cstdlib>

namespace IPC {

using Korvel::App::AppManager::AppID;
using Korvel::App::AppManager::ScreenRecorder;
using Korvel::App::AppManager::VideoCapture;

namespace {

const QStringList captureArguments = {QStringLiteral("--source"), QStringLiteral("Reelmont")};

// A received path passes what a path the user picks passes: absolute, an
// existing readable regular file of one of the kinds.
bool acceptedPath(const QString& path, const QStringList& patterns) {
    const QFileInfo info(path);
    return QDir::isAbsolutePath(path) && info.isFile() && info.isReadable() &&
           QDir::match(patterns, info.fileName().toLower());
}

QStringList projectPatterns() {
    QStringList patterns;
    for (const QString& extension : Settings::supportedProjectFileExtensions())
        patterns << QStringLiteral("*.") + extension.toLower();
    return patterns;
}

}  // namespace

Controller::Engine::Engine(Controller& owner)
    : PubSub::Agent("IPC::Controller::Engine"),
      Korvel::App::IPCController(Korvel::App::Application::instance().GetCustomizationManager(), nullptr, QString()),
      owner_(owner) {
    subscribe(Command::globalCommandObject());
    GetProtocol()->RegisterEventHandler(this);
}

Controller::Engine::~Engine() {
    const auto protocol = GetProtocol();
    if (!protocol) {
        LOG(ERROR) << "The protocol of the IPC engine is gone";
        std::abort();
    }
    protocol->UnregisterEventHandler(this);
    unsubscribe(Command::globalCommandObject());
}

bool Controller::Engine::isStarting(AppID id) const {
    return starting_.value(id);
}

void Controller::Engine::run(AppID id) {
    const QStringList arguments = (id == ScreenRecorder || id == VideoCapture) ? captureArguments : QStringList();
    if (Korvel::App::AppManager::IsProcessRunning(id) && IsConnected(id)) {
        if (id == ScreenRecorder && GetProtocol())
            SendIPCMessage(id, GetProtocol()->PrepareToStartCapture(GetConnectId()), {}, {});
        return;
    }
    runModule(id, arguments);
}

void Controller::Engine::runModule(AppID id, const QStringList& arguments) {
    starting_[id] = true;
    emit owner_.startStateChanged();
    Run(
        id, arguments, [] { PubSub::publish(Command::Minimize()); },
        [this, id] {
            LOG(ERROR) << "Can't run " << int(id);
            starting_[id] = false;
            emit owner_.startStateChanged();
        });
}

void Controller::Engine::OnNewApplication(const QString& member) {
    VLOG(30) << "OnNewMember: " << member.toStdString();
    emit owner_.startStateChanged();
    for (AppID id : {ScreenRecorder, VideoCapture}) {
        if (Korvel::App::AppManager::IsVaildAppId(id, member) && starting_.value(id))
            SendIPCMessage(id, GetProtocol()->StartFrom(GetConnectId()), {}, {});
    }
    if (IsStartedFrom(ScreenRecorder))
        PubSub::publish(Command::Minimize());
}

void Controller::Engine::OnApplicationQuit(const QString& member) {
    VLOG(30) << "OnMemberQuit: " << member.toStdString();
    emit owner_.startStateChanged();
    for (AppID id : {ScreenRecorder, VideoCapture}) {
        if (Korvel::App::AppManager::IsVaildAppId(id, member) && starting_.value(id)) {
            starting_[id] = false;
            emit owner_.childProcessTerminated();
        }
    }
    if (IsAlone())
        PubSub::publish(Command::RestoreGeometry());
}

bool Controller::Engine::acceptCommand(const char* command) const {
    if (IsCurrentSenderTrusted())
        return true;
    LOG(WARNING) << "Refused " << command << " of the member " << CurrentSender().toStdString();
    return false;
}

void Controller::Engine::OnOpenProject(const QString& path) {
    if (!acceptCommand("OPEN_PROJECT"))
        return;
    if (!acceptedPath(path, projectPatterns())) {
        LOG(WARNING) << "Refused the project " << path.toStdString();
        return;
    }
    heldProject_ = path;
    if (ready_)
        publishProject();
}

void Controller::Engine::OnAddFiles(const QStringList& files) {
    if (!acceptCommand("ADD_FILES"))
        return;
    const QStringList patterns = Filesystem::supportedClipFileExtensions();
    bool added = false;
    for (const QString& file : files) {
        if (acceptedPath(file, patterns)) {
            heldFiles_ << file;
            added = true;
        } else {
            LOG(WARNING) << "Refused the file " << file.toStdString();
        }
    }
    if (added && ready_) {
        publishFileList();
        PubSub::publish(Command::ShowToolsPage());
    }
    PubSub::publish(Command::RestoreGeometry());
}

void Controller::Engine::OnStartFrom(const QString&) {}

void Controller::Engine::publishFileList() {
    if (!ready_)
        return;
    const QStringList files = heldFiles_;
    heldFiles_.clear();
    for (const QString& file : files) {
        const Types::String path(file);
        PubSub::publish(Command::AddFile(&path));
    }
}

void Controller::Engine::publishProject() {
    const Types::String path(heldProject_);
    heldProject_.clear();
    PubSub::publish(Command::OpenProject(&path));
    PubSub::publish(Command::ShowToolsPage());
    PubSub::publish(Command::RestoreGeometry());
}

void Controller::Engine::notify(const Command::ReadyNotification&) {
    ready_ = true;
    const bool hadProject = !heldProject_.isEmpty();
    if (hadProject)
        publishProject();
    if (!heldFiles_.isEmpty()) {
        publishFileList();
        if (!hadProject)
            PubSub::publish(Command::ShowToolsPage());
    }
}

}  // namespace IPC
