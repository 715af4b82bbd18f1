#include "util/WaveFile.h"

#include <QtCore/QDataStream>

namespace Korvel::Util {

QByteArray monoPcmWave(const std::vector<qint16>& samples, int rate) {
    const auto dataSize = static_cast<quint32>(samples.size() * sizeof(qint16));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataSize);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    for (qint16 sample : samples)
        out << sample;
    return bytes;
}

}  // namespace Korvel::Util
