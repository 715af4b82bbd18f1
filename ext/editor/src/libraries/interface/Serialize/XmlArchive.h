#pragma once

#include <interface/Serialize/ArchiveError.h>
#include <interface/Serialize/IFormatter.h>
#include <interface/Serialize/IParser.h>

#include <QtCore/QByteArray>


namespace Serialize {

class IContentReceiver;
class IContentExtractor;
class ObjectStorage;


// A writer of the XML archive into `bytes`, which it clears first. The
// document is complete once the formatter is deleted. Throws ArchiveError
// from a write whose key is not an XML name, or whose text holds a character
// that XML 1.0 cannot carry; that element is then not written.
IFormatter* MakeFormatter(QByteArray& bytes, IContentReceiver& receiver);

// A reader of the XML archive in `bytes`, which is parsed during the call.
// Throws ArchiveError, naming line and column, when the document is not
// well-formed, has a document type declaration or an element with more
// attributes than the archive writes. The strings, images and blobs it
// creates go to `storage`.
IParser* MakeParser(const QByteArray& bytes, IContentExtractor& extractor, ObjectStorage& storage);

}  // namespace Serialize
