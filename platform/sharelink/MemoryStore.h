#pragma once

#include "sharelink/O0AbstractStore.h"

#include <QtCore/QMap>

namespace Korvel::Social {

// A store that keeps its values for the life of the object only.
class MemoryStore : public O0AbstractStore {
public:
    using O0AbstractStore::O0AbstractStore;

    QString value(const QString& key, const QString& defaultValue = QString()) override {
        return values_.value(key, defaultValue);
    }
    void setValue(const QString& key, const QString& value) override {
        if (value.isEmpty())
            values_.remove(key);
        else
            values_.insert(key, value);
    }

private:
    QMap<QString, QString> values_;
};

}  // namespace Korvel::Social
