#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace Korvel::App {

class DefaultProtocolEvents;

// The suite's text commands: "<", command, ":", value, ">" in UTF-8. Builds
// them, recognizes received ones and tells every registered handler.
class DefaultProtocol {
public:
    static const QString BEGIN_COMMAND;
    static const QString SEPARATOR_COMMAND_VALUE;
    static const QString END_COMMAND;

    static const QString OPEN_PROJECT;
    static const QString ADD_FILES;
    static const QString LOCALES_CHANGED;
    static const QString START_FROM;
    static const QString REQUEST_AVAILABILITY;
    static const QString AVAILABLE_STATE;
    static const QString REQUEST_PREPARE_TO_CAPTURE;
    static const QString REQUEST_SWITCH_PRESET_TAB;

    DefaultProtocol();
    ~DefaultProtocol();
    DefaultProtocol(const DefaultProtocol&) = delete;
    DefaultProtocol& operator=(const DefaultProtocol&) = delete;

    // Handlers are not owned; null and repeats are ignored.
    void RegisterEventHandler(DefaultProtocolEvents* handler);
    void UnregisterEventHandler(DefaultProtocolEvents* handler);

    QByteArray OpenProject(const QString& path) const;
    // Empty entries are left out. Throws Korvel::Exception naming a path that
    // holds ";", which the joined list could not carry.
    QByteArray AddFiles(const QStringList& files) const;
    QByteArray ChangeLocale(const QString& locale) const;
    QByteArray StartFrom(const QString& connectId) const;
    QByteArray RequestAvailability(const QString& connectId) const;
    QByteArray AvailableState(const QString& connectId) const;
    QByteArray PrepareToStartCapture(const QString& connectId) const;
    QByteArray SwitchPresetTab(const QString& tab) const;

    // Tells the handlers the command `message` holds, or OnErrorMessage when
    // it holds none. Exceptions of handlers reach the caller.
    void ParseMessageAndExecCallBack(const QByteArray& message);

    void NewApplication(const QString& name);
    void ApplicationQuit(const QString& name);

private:
    class Handlers;
    std::unique_ptr<Handlers> handlers_;
};

}  // namespace Korvel::App
