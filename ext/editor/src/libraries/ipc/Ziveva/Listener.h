#pragma once

#include <Ziveva/ErrorCode.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace Korvel::Ziveva {

// Told what a context's signals carry, on the context's thread. Held by its
// owner; a context keeps only weak references.
class Listener {
public:
    virtual ~Listener() = default;
    virtual void OnMessage(const QString& from, const QByteArray& what) = 0;
    virtual void OnResult(long long msgId, Korvel::Ziveva::ErrorCode errorCode, const QString& errorDescription) = 0;
    virtual void OnNewMember(const QString& name) = 0;
    virtual void OnMemberQuit(const QString& name) = 0;
};

}  // namespace Korvel::Ziveva
