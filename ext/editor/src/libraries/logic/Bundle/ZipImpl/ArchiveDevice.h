#pragma once

#include <QtCore/QtGlobal>

#include <memory>

class QIODevice;
class QString;

namespace Bundle {

// Archives of at most this many bytes are read whole into memory.
constexpr qint64 kWholeArchiveSize = qint64(1) << 20;

// The device through which the unzip layer reads the archive at `path`: an
// archive of at most kWholeArchiveSize bytes read whole and opened, with
// every read of the layer's byte-sized fields then a copy from memory; any
// other, and a file that can't be read, a WindowedFile that the layer opens.
std::unique_ptr<QIODevice> OpenArchiveDevice(const QString& path);

}  // namespace Bundle
