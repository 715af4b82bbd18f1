#pragma once

#include "sharelink/RequestResult.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QtGlobal>

#include <functional>

class QObject;

namespace Korvel::Social::Ability {

// Signing in to an account of a service. Every request that returns an
// identifier answers exactly once, on the thread of its context object and
// never synchronously inside the call; a cancelled request answers
// Cancelled. When the context object is destroyed first, the request is
// dropped and its callback never runs.
class Auth {
public:
    using Callback = std::function<void(qint64 id, RequestResult result)>;
    using NameCallback = std::function<void(qint64 id, RequestResult result, const QString& name)>;
    using UrlCallback = std::function<void(qint64 id, RequestResult result, const QUrl& address)>;

    virtual ~Auth() = default;

    virtual bool loggedIn() const = 0;
    virtual qint64 signIn(const QMap<QString, QString>& parameters, QObject* context, const Callback& done) = 0;
    // Why the last sign-in failed, worded for the user; empty when it did
    // not fail.
    virtual QString signInError() const = 0;
    // Forgets the account's tokens at once.
    virtual void signOut() = 0;
    virtual qint64 requestUserName(QObject* context, const NameCallback& done) = 0;
    // The address of the account's page; only http and https addresses.
    virtual qint64 requestUserUrl(QObject* context, const UrlCallback& done) = 0;
    virtual void cancel(qint64 id) = 0;
};

namespace VideoSharing {

// A field of an uploaded video: its choices as (value, label) pairs, if
// any, and its default value.
struct Field {
    QList<QPair<QString, QString>> options;
    QString defaultValue;
};

}  // namespace VideoSharing

}  // namespace Korvel::Social::Ability
