#pragma once

#include <sharelink/O0AbstractStore.h>

#include <QtCore/QMap>

namespace SocialIntegration {

// The video-hosting protocol's tokens: kept in memory, and in the desktop's
// secret store (Secret Service through QtKeychain) when there is one, as
// one entry of the given service name. Without a secret store they last
// for the run. Nothing reaches the settings or the log.
class Store : public O0AbstractStore {
public:
    // Starts reading the secret store's entry; values set before it
    // arrives win.
    explicit Store(const QString& service, QObject* parent = nullptr);
    ~Store() override;

    QString value(const QString& key, const QString& defaultValue = QString()) override;
    void setValue(const QString& key, const QString& value) override;

    // Whether the secret store answered and keeps the values.
    bool persistent() const { return persistent_; }
    // Whether the secret store's first answer has come.
    bool loaded() const { return loaded_; }

private:
    void save();

    QString service_;
    QMap<QString, QString> values_;
    bool changed_ = false;
    bool loaded_ = false;
    bool persistent_ = false;
};

}  // namespace SocialIntegration
