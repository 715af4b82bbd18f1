#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace Bundle {
class BundleDescription;
class ZipReader;
}  // namespace Bundle

namespace Serialize {
class IDeserializer;
class ObjectStorage;
}  // namespace Serialize

namespace State {

// A prepared reader of a project: reading a root pointer through it creates
// the saved object graph. The strings, images and blobs created while
// reading belong to the caller's storage, which must outlive the objects.
//
//   State::DeserializeHolder holder(path, storage);
//   Serialize::ISerializable* root = nullptr;
//   static_cast<Serialize::IDeserializer&>(holder) & root;
class DeserializeHolder {
public:
    // A project file. Its archive passes through Project::adaptOldVersions
    // with the version the file states. Throws Korvel::Exception when the
    // file has no readable description or no manifest, what the migration
    // throws (a version other than the current one) and what the archive
    // parser throws for a manifest that is not an archive. The zip stays
    // open while the holder lives, since images and blobs are read with the
    // objects.
    DeserializeHolder(const QString& path, Serialize::ObjectStorage& storage);

    // The project file at `path` read through `zip`, with `description`
    // already made over it (null: made here), so that the description file
    // is read once.
    DeserializeHolder(const QString& path, const std::shared_ptr<Bundle::ZipReader>& zip,
                      const std::shared_ptr<Bundle::BundleDescription>& description, Serialize::ObjectStorage& storage);

    // An archive written into memory by State::WriteBundle, with the contents
    // written beside it; `contents` is referred to, not copied, and must
    // outlive the holder. No version and no migration.
    DeserializeHolder(const QByteArray& archive, const QMap<QString, QByteArray>& contents,
                      Serialize::ObjectStorage& storage);

    ~DeserializeHolder();
    DeserializeHolder(const DeserializeHolder&) = delete;
    DeserializeHolder& operator=(const DeserializeHolder&) = delete;

    operator Serialize::IDeserializer&();

    // The pictures of the project file that were missing or could not be
    // read while reading; the objects that held them have none.
    QStringList lostPictures() const;
    // The fields that the archive lacked while reading (see
    // Serialize::IParser::unread).
    QStringList unreadFields() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace State
