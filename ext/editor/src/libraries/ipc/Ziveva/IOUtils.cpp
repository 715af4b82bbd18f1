#include <Ziveva/IOUtils.h>

#include <QtCore/QIODevice>

#include <glog/logging.h>

namespace Korvel {

QByteArray ReadDataWithTimeout(QIODevice* device, long long size, int timeoutMs) {
    QByteArray result;
    while (result.size() < size) {
        if (device->bytesAvailable() <= 0 && !device->waitForReadyRead(timeoutMs))
            break;
        const QByteArray piece = device->read(size - result.size());
        if (piece.isEmpty() && device->bytesAvailable() <= 0 && device->atEnd())
            break;
        result += piece;
    }
    if (result.size() < size)
        LOG(ERROR) << "Could't read " << size << " bytes. Have read only " << result.size() << " (TIMEOUT)";
    return result;
}

}  // namespace Korvel
