#include "LauncherEntries.h"

#include "EventLoop.h"

#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMessage>

namespace TestSupport {

namespace {

const QString CONNECTION = QStringLiteral("launcher entries");

}  // namespace

LauncherEntries::LauncherEntries(const QString& address) : bus_(QDBusConnection::connectToBus(address, CONNECTION)) {
    bus_.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"),
                 this, SLOT(arrived(QDBusMessage)));
}

LauncherEntries::~LauncherEntries() {
    // The bus's thread closes the connection later: the slot is taken off it
    // first, so that the closing never reaches this object once it is gone.
    bus_.disconnect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"),
                    this, SLOT(arrived(QDBusMessage)));
    QDBusConnection::disconnectFromBus(CONNECTION);
}

bool LauncherEntries::heard(std::size_t count) const {
    return waitUntil([&] { return updates.size() >= count; }, std::chrono::seconds(20));
}

bool LauncherEntries::heardTakenOff() const {
    return waitUntil([&] { return !updates.empty() && !updates.back().visible() && !updates.back().urgent(); },
                     std::chrono::seconds(20));
}

void LauncherEntries::arrived(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() == 2)
        updates.push_back({arguments[0].toString(), qdbus_cast<QVariantMap>(arguments[1])});
}

}  // namespace TestSupport
