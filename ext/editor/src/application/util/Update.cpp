#include "util/Update.h"

#include <appshell/ApplicationBase.h>
#include <settings/Settings.h>
#include <updatewatch/UpdateManager.h>

#include <QtCore/QObject>

namespace Update {

namespace {

std::shared_ptr<Korvel::ExternalStimulus::IGateway> gateway() {
    const auto* application = Korvel::App::ApplicationBase::self();
    return application ? application->GetExternalStimulusGateway() : nullptr;
}

// Runs the automatic check when it is deleted, unless its parent went
// first.
class CheckForUpdatesHandler : public QObject {
public:
    explicit CheckForUpdatesHandler(QObject* parent) : QObject(parent) {
        QObject::connect(parent, &QObject::destroyed, this, [this] { orphaned_ = true; });
    }
    ~CheckForUpdatesHandler() override {
        if (!orphaned_)
            Korvel::App::UpdateManager::CheckForUpdates(gateway(), parent(), true, {}, {});
    }

private:
    bool orphaned_ = false;
};

}  // namespace

void autoCheck(QObject* parent) {
    autoCheck(parent, Korvel::App::ApplicationBase::self());
}

void autoCheck(QObject* parent, const QObject* requester) {
    if (!requester || !Settings::autoUpdate())
        return;
    auto* handler = new CheckForUpdatesHandler(parent);
    QObject::connect(requester, SIGNAL(AutoUpdateCheckRequested()), handler, SLOT(deleteLater()));
}

void verboseCheck(QObject* parent) {
    Korvel::App::UpdateManager::CheckForUpdates(gateway(), parent, false, {}, {});
}

}  // namespace Update
