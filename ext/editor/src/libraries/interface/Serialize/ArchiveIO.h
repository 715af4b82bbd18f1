#pragma once

#include <QtCore/QByteArray>

namespace Serialize {

class ISerializable;
class IContentReceiver;
class IContentExtractor;
class ObjectStorage;

// Writes the graph of `root` as one complete XML archive; images and blobs
// go to the receiver.
QByteArray WriteArchive(const ISerializable* root, IContentReceiver& receiver);

// Reads the root of an XML archive; the caller owns it. Strings, images and
// blobs created by the reading belong to the storage. Throws
// Serialize::ArchiveError for a document that is not well-formed or whose
// graph is damaged, and the reader's own errors (std::domain_error for an
// unknown type name, std::bad_cast for a reference to an object of another
// class).
ISerializable* ReadArchive(const QByteArray& bytes, IContentExtractor& extractor, ObjectStorage& storage);

}  // namespace Serialize
