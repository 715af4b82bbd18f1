#pragma once

#include <AppManager/AppManager.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

namespace Korvel::App {

class DefaultProtocol;
class ICustomizationManager;

// The application's connection to the suite's bus: finds and starts
// companion applications, sends them text commands with callbacks, answers
// availability questions and hands every received command to the protocol's
// handlers. GUI thread; the waits run nested event processing.
class IPCController {
public:
    // The context name under which every suite application joins the bus.
    static const QString CONTEXT_NAME_FOR_ALL_PRODUCT;
    // How long a started application has to join the bus.
    static constexpr long long defaultJoinLimitMs = 30000;

    // An empty connect id takes the one of the customization.
    IPCController(const std::shared_ptr<ICustomizationManager>& customization,
                  const std::shared_ptr<AppManager::CompareFunction>& compareFunction, const QString& connectId);
    virtual ~IPCController();

    std::shared_ptr<DefaultProtocol> GetProtocol() const;
    QString GetConnectId() const;

    // Sends to a running application that answers; never starts one.
    // onFailed runs when there is none or the bus reports a failure.
    void SendIPCMessage(AppManager::AppID id, const QByteArray& message, std::function<void()> onDelivered,
                        std::function<void()> onFailed);
    // Makes sure the application runs and answers, starting it with the
    // arguments from a trusted installation when needed. onSuccess runs per
    // delivered availability question; onFailure per failed one, and once
    // when the application was neither on the bus nor joined it in time.
    void Run(AppManager::AppID id, const QStringList& arguments, std::function<void()> onSuccess,
             std::function<void()> onFailure);
    // Whether the application is on the bus and answers. A member is asked
    // once after it joins; later checks answer from what it said.
    bool IsConnected(AppManager::AppID id);
    bool IsAvailable(AppManager::AppID id) const;
    bool IsStartedFrom(AppManager::AppID id) const;
    bool IsAlone() const;

    // The member whose message the protocol's handlers are being told of;
    // empty outside such a dispatch.
    QString CurrentSender() const;
    // Whether that member may send commands: its identity is allowed to
    // connect to this one, and the server of the bus, being this program or
    // a trusted suite application, bound its name to the executable of its
    // application in a trusted installation.
    bool IsCurrentSenderTrusted() const;

    void SetJoinLimit(long long milliseconds);

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace Korvel::App
