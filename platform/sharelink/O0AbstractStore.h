#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// Where a protocol keeps what it remembers between requests (its tokens).
// An empty value removes the key.
class O0AbstractStore : public QObject {
public:
    using QObject::QObject;

    virtual QString value(const QString& key, const QString& defaultValue = QString()) = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
};
