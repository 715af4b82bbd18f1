#pragma once

#include <interface/Serialize/ContentInterfaces.h>

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

namespace Serialize {

// Reads content back from a map filled by LocalContentReceiver: images are
// decoded from PNG, blobs share the stored bytes. "Empty", an id that is not
// in the map and bytes that do not decode give null.
class LocalContentExtractor : public IContentExtractor {
public:
    explicit LocalContentExtractor(const QMap<QString, QByteArray>* contents);

    const Types::Image* GetImage(const QString& id) override;
    const Types::Blob* GetBlob(const QString& id) override;

private:
    const QByteArray* find(const QString& id) const;

    const QMap<QString, QByteArray>* contents_;
};

}  // namespace Serialize
