#include <Ziveva/BinUtils.h>

namespace Korvel {

unsigned short Crc16(const QByteArray& data) {
    return qChecksum(data.constData(), uint(data.size()));
}

QByteArray CalcCRC(const QByteArray& data) {
    return PackNumber<unsigned short>(Crc16(data));
}

}  // namespace Korvel
