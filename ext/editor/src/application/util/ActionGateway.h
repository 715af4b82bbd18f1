#pragma once

#include <appaids/ExternalStimulus.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QWidget;

namespace Action {

// The application's gateway of unasked work: proposed actions wait while
// the gateway is locked, while its queue runs, or while the active modal
// window carries the property "blockSpontaneousActivityFlag" set to true;
// when that window hides, the queue is tried again. GUI thread only.
class Gateway : public QObject,
                public Korvel::ExternalStimulus::IGateway,
                public Korvel::NotifiedLockableAdapter<Korvel::RecursiveBoolLock> {
    Q_OBJECT

public:
    Gateway();

    void ProposeAction(const Korvel::ExternalStimulus::Action& action) override;
    void CancelActions(const std::string& id) override;

protected:
    void on_lock_released() override;

private:
    Korvel::ExternalStimulus::ActionStorage storage;
};

// The gateway of the self-test mode: drops every proposal.
class GatewayEmpty : public Gateway {
    Q_OBJECT

public:
    void ProposeAction(const Korvel::ExternalStimulus::Action& action) override;
    void CancelActions(const std::string& id) override;

protected:
    void on_lock_released() override;
};

// Watches a blocking window for the gateway; tries the gateway's queue again
// once the window has hidden (or is destroyed).
class HideWatcher : public QObject {
    Q_OBJECT

public:
    HideWatcher(Gateway* gateway, QWidget* window);
    ~HideWatcher() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<Gateway> gateway_;
};

}  // namespace Action
