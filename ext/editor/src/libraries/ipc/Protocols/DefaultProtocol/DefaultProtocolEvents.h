#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Korvel::App {

// What the suite's applications tell each other; a handler overrides what
// it needs.
class DefaultProtocolEvents {
public:
    virtual ~DefaultProtocolEvents() {}
    virtual void OnRequestAvailability(const QString&) {}
    virtual void OnAvailableState(const QString&) {}
    virtual void OnNewApplication(const QString&) {}
    virtual void OnApplicationQuit(const QString&) {}
    virtual void OnOpenProject(const QString&) {}
    virtual void OnAddFiles(const QStringList&) {}
    virtual void OnChangedLocale(const QString&) {}
    virtual void OnStartFrom(const QString&) {}
    virtual void OnErrorMessage(const QByteArray&) {}
    virtual void OnPrepareToCapture(const QString&) {}
    virtual void OnSwitchPresetsTab(const QString&) {}
};

}  // namespace Korvel::App
