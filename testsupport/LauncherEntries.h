#pragma once

// What a desktop's launcher hears on the session bus: the launcher entries'
// "Update" signals (com.canonical.Unity.LauncherEntry), each with its
// entry and properties.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>

#include <vector>

class QDBusMessage;

namespace TestSupport {

class LauncherEntries : public QObject {
    Q_OBJECT

public:
    struct Update {
        QString appUri;
        QVariantMap properties;
        double progress() const { return properties.value(QStringLiteral("progress")).toDouble(); }
        bool visible() const { return properties.value(QStringLiteral("progress-visible")).toBool(); }
        bool urgent() const { return properties.value(QStringLiteral("urgent")).toBool(); }
    };

    // Listens on a connection of its own to the bus at `address`.
    explicit LauncherEntries(const QString& address);
    ~LauncherEntries() override;

    // Waits (at most 20 s) until `count` updates have come.
    bool heard(std::size_t count) const;
    // Waits (at most 20 s) until the last update has taken the run off the
    // icon and asks for no attention.
    bool heardTakenOff() const;

    std::vector<Update> updates;

private slots:
    void arrived(const QDBusMessage& message);

private:
    QDBusConnection bus_;
};

}  // namespace TestSupport
