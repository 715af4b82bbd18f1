#pragma once

#include <QtCore/QString>

#include <memory>

namespace Serialize {
class IDeserializer;
class ObjectStorage;
}  // namespace Serialize

namespace Bundle {

// A prepared reader of a saved user item (a folder bundle): its manifest
// "config.xml" passes through the document adaptors (texts kept in files of
// the bundle, the placeholder of the downloads folder) before the archive
// reader sees it; images are read from the folder. Reading a root pointer
// through it creates the item's graph; the strings and images created go
// to the caller's storage, which must outlive the objects.
class DeserializeHolder {
public:
    // Never throws: a missing manifest gives an empty archive, one that is
    // not XML is logged and read unchanged (the reading then throws).
    DeserializeHolder(const QString& folder, const QString& downloadsFolder, Serialize::ObjectStorage& storage);
    ~DeserializeHolder();
    DeserializeHolder(const DeserializeHolder&) = delete;
    DeserializeHolder& operator=(const DeserializeHolder&) = delete;

    operator Serialize::IDeserializer&();

private:
    void adapt(const QString& downloadsFolder);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Bundle
