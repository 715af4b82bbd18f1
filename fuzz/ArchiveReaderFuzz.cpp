// Feeds arbitrary bytes to the XML archive reader over the sample classes
// of the tests. Every outcome the reader allows (an object graph, or one of
// its exceptions) is fine; crashes, hangs and leaks are not.
//
// An input is a document, optionally followed by a NUL byte and content
// bytes, which the document can reach as the image or blob "{input}". The
// fixed content of FuzzContent is there too, so that image and blob
// references of the seed documents decode.
#include "FuzzContent.h"
#include "FuzzGraph.h"
#include "SampleGraph.h"

#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Serialize/XmlArchive.h>

#include <QtCore/QMap>

#include <cstdint>
#include <stdexcept>
#include <typeinfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QMap<QString, QByteArray> fixed = FuzzContent::fixedContents();
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const int end = input.indexOf('\0');
    QMap<QString, QByteArray> contents = fixed;
    if (end >= 0)
        contents.insert(FuzzContent::kInput, input.mid(end + 1));
    Serialize::LocalContentExtractor extractor(&contents);
    Serialize::ObjectStorage storage;
    try {
        FuzzGraph::deleteGraph(Serialize::ReadArchive(end >= 0 ? input.left(end) : input, extractor, storage));
    } catch (const Serialize::ArchiveError&) {
    } catch (const std::domain_error&) {
    } catch (const std::bad_cast&) {
    }
    return 0;
}
