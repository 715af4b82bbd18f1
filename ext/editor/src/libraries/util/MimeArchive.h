#pragma once

#include <interface/Serialize/ArchiveError.h>
#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/LocalContentReceiver.h>

#include <QtCore/QMap>
#include <QtCore/QMimeData>

#include <memory>
#include <string>
#include <typeinfo>

namespace MimeUtils {

// The largest archive that a drop may carry; a larger one is refused
// unread. Archives are read on the GUI thread: 16 MiB is some thousand
// times a catalogue item and reads in a fraction of a second.
constexpr int kMaxArchiveBytes = 16 * 1024 * 1024;

// Reads the archive that `data` holds under `mimeType` and returns its root
// object, which the caller owns, or null when the archive has none. Drag
// data may come from any application: more than `maxBytes` bytes throw
// Serialize::ArchiveError before they are parsed, bytes that are no archive
// throw it too, and a root of another type than T throws std::bad_cast
// after the root has been deleted.
template <class T>
T* deserializeFromMimedata(const QMimeData* data, const QString& mimeType, int maxBytes) {
    const QByteArray bytes = data->data(mimeType);
    if (bytes.size() > maxBytes) {
        throw Serialize::ArchiveError("The archive cannot be read: it has more than " + std::to_string(maxBytes) +
                                      " bytes");
    }
    const QMap<QString, QByteArray> noContents;
    Serialize::LocalContentExtractor extractor(&noContents);
    // The objects read own their strings: they outlive this reading.
    std::unique_ptr<Serialize::ISerializable> root(Serialize::Cloner::readOwningValues(bytes, extractor));
    if (!root)
        return nullptr;
    auto* typed = dynamic_cast<T*>(root.get());
    if (!typed)
        throw std::bad_cast();
    root.release();
    return typed;
}

// Puts the graph of `root`, written as an XML archive, into `data` under
// `mimeType`, as deserializeFromMimedata reads it. Images and blobs are
// not carried: the reader has no content to take them from.
inline void serializeToMimedata(QMimeData* data, const QString& mimeType, const Serialize::ISerializable& root) {
    QMap<QString, QByteArray> contents;
    Serialize::LocalContentReceiver receiver(&contents);
    data->setData(mimeType, Serialize::WriteArchive(&root, receiver));
}

}  // namespace MimeUtils
