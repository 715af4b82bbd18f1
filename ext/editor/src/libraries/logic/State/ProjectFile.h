#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

namespace Serialize {
class ISerializable;
}

// Project files: a zip with "versions.xml" (version 23), the images and blobs
// of the object graph under "images/" and "blob/", and the graph's XML
// archive "project.xml" (see BundleWriter).
namespace State {

// Writes the graph of `object` to a project file at `path`; true when the
// file was written whole. The file at the path changes only then: on any
// failure (logged at ERROR as "Error while operating with archive: " and
// the exception's details) it keeps its previous content, or stays absent.
// Exceptions other than Korvel::Exception pass through, with the same
// guarantee. `error`, when given, gets the errno of a write that failed
// (ENOSPC for a full disk), 0 for success or another failure.
bool WriteBundle(const QString& path, const Serialize::ISerializable* object, int* error = nullptr);

// Writes the graph of `object` into memory: its archive into `archive` and
// each distinct image (PNG) and blob into `contents` under the names the
// archive holds (see Serialize::LocalContentReceiver). Exceptions pass
// through.
void WriteBundle(QByteArray& archive, QMap<QString, QByteArray>& contents, const Serialize::ISerializable* object);

// The version the project file at `path` states; 0 when it can't be read.
int GetBundleVersion(const QString& path);

// The range of versions the loader accepts: 2 to 23.
int GetSupportedMinVersion();
int GetSupportedMaxVersion();

}  // namespace State
