#include "qtwidgetry/TaskbarProgress.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtGui/QGuiApplication>

#include <algorithm>

namespace Korvel::Gui {

namespace {

const char* const ENTRY_PATH = "/com/canonical/unity/launcherentry/%1";
const char* const ENTRY_INTERFACE = "com.canonical.Unity.LauncherEntry";

QString desktopFile() {
    QString name = QGuiApplication::desktopFileName();
    if (name.isEmpty())
        name = QCoreApplication::applicationName();
    return name.endsWith(QLatin1String(".desktop")) ? name : name + QStringLiteral(".desktop");
}

}  // namespace

TaskbarProgress::TaskbarProgress() : appUri_(QStringLiteral("application://") + desktopFile()) {}

TaskbarProgress::~TaskbarProgress() { reset(); }

void TaskbarProgress::setIndeterminate() { update(0.0, true, false); }

void TaskbarProgress::setProgress(double fraction) { update(std::clamp(fraction, 0.0, 1.0), true, false); }

void TaskbarProgress::stop() { update(0.0, false, true); }

void TaskbarProgress::reset() { update(0.0, false, false); }

void TaskbarProgress::update(double progress, bool visible, bool urgent) const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage signal =
        QDBusMessage::createSignal(QString::fromLatin1(ENTRY_PATH).arg(qHash(appUri_)), QString::fromLatin1(ENTRY_INTERFACE),
                                   QStringLiteral("Update"));
    const QVariantMap properties{{QStringLiteral("progress"), progress},
                                 {QStringLiteral("progress-visible"), visible},
                                 {QStringLiteral("urgent"), urgent}};
    signal << appUri_ << properties;
    bus.send(signal);
}

}  // namespace Korvel::Gui
