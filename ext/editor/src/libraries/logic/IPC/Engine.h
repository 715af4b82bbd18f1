#pragma once

#include <logic/IPC/Controller.h>

#include <IPCController/IPCController.h>
#include <Protocols/DefaultProtocol/DefaultProtocolEvents.h>
#include <interface/Command/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QMap>
#include <QtCore/QStringList>

namespace IPC {

// Starts the companions through the application's bus connection, and turns
// the projects and files that trusted companions send into the main
// window's commands, held until the window is ready.
class Controller::Engine
    : public PubSub::Publisher<Command::AddFile, Command::ShowToolsPage, Command::Minimize, Command::RestoreGeometry,
                               Command::OpenProject>,
      public PubSub::Subscriber<Command::ReadyNotification>,
      public Korvel::App::DefaultProtocolEvents,
      public Korvel::App::IPCController {
public:
    explicit Engine(Controller& owner);
    ~Engine() override;

    void OnNewApplication(const QString& member) override;
    void OnApplicationQuit(const QString& member) override;
    void notify(const Command::ReadyNotification& message) override;
    void OnOpenProject(const QString& path) override;
    void OnAddFiles(const QStringList& files) override;
    void OnStartFrom(const QString& name) override;

    void run(Korvel::App::AppManager::AppID id);
    void runModule(Korvel::App::AppManager::AppID id, const QStringList& arguments);
    void publishFileList();
    bool isStarting(Korvel::App::AppManager::AppID id) const;

private:
    bool acceptCommand(const char* command) const;
    void publishProject();

    Controller& owner_;
    QStringList heldFiles_;
    QString heldProject_;
    bool ready_ = false;
    QMap<Korvel::App::AppManager::AppID, bool> starting_;
};

}  // namespace IPC
