#pragma once

#include <QtCore/QByteArray>

class QIODevice;

namespace Korvel {

// Up to `size` bytes of `device`, waiting at most `timeoutMs` for each
// further piece of data; shorter when data stopped arriving.
QByteArray ReadDataWithTimeout(QIODevice* device, long long size, int timeoutMs);

}  // namespace Korvel
