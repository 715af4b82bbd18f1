#include "logic/State/Dump.h"

#include "logic/State/ProjectFile.h"

#include <interface/Serialize/Cloner.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/LocalContentExtractor.h>

namespace State {

long long Dump::size() const {
    long long bytes = archive.size();
    for (auto it = contents.cbegin(); it != contents.cend(); ++it)
        bytes += it.key().size() * 2 + it.value().size();
    return bytes;
}

Dump dumpObject(const Serialize::ISerializable* object) {
    Dump dump;
    if (object)
        WriteBundle(dump.archive, dump.contents, object);
    return dump;
}

Serialize::ISerializable* readDump(const Dump& dump) {
    if (dump.isEmpty())
        return nullptr;
    Serialize::LocalContentExtractor extractor(&dump.contents);
    return Serialize::Cloner::readOwningValues(dump.archive, extractor);
}

}  // namespace State
