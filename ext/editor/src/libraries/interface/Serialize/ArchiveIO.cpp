#include "interface/Serialize/ArchiveIO.h"

#include "interface/Serialize/IFormatter.h"
#include "interface/Serialize/IParser.h"
#include "interface/Serialize/ISerializable.h"
#include "interface/Serialize/XmlArchive.h"

#include <memory>

namespace Serialize {

QByteArray WriteArchive(const ISerializable* root, IContentReceiver& receiver) {
    QByteArray bytes;
    {
        // The document is complete once the formatter is gone; the writer
        // goes first.
        std::unique_ptr<IFormatter> formatter(MakeFormatter(bytes, receiver));
        std::unique_ptr<ISerializer> writer(ISerializer::MakeSerializer(*formatter));
        *writer & root;
    }
    return bytes;
}

ISerializable* ReadArchive(const QByteArray& bytes, IContentExtractor& extractor, ObjectStorage& storage) {
    std::unique_ptr<IParser> parser(MakeParser(bytes, extractor, storage));
    std::unique_ptr<IDeserializer> reader(IDeserializer::MakeDeserializer(*parser));
    ISerializable* root = nullptr;
    *reader & root;
    return root;
}

}  // namespace Serialize
