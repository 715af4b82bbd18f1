#pragma once

#include <QtCore/QByteArray>

#include <type_traits>

namespace Korvel {

// The little-endian bytes of `value`, exactly sizeof(T) of them.
template <class T>
QByteArray PackNumber(const T& value) {
    static_assert(std::is_integral<T>::value, "PackNumber packs integers");
    using Unsigned = typename std::make_unsigned<T>::type;
    const Unsigned bits = static_cast<Unsigned>(value);
    QByteArray bytes(int(sizeof(T)), '\0');
    for (int i = 0; i < int(sizeof(T)); ++i)
        bytes[i] = char((bits >> (8 * i)) & 0xFF);
    return bytes;
}

// The number of type T packed at `offset` of `data`; the caller makes sure
// sizeof(T) bytes are there.
template <class T>
T UnpackNumber(const QByteArray& data, int offset) {
    using Unsigned = typename std::make_unsigned<T>::type;
    Unsigned bits = 0;
    for (int i = 0; i < int(sizeof(T)); ++i)
        bits |= Unsigned(static_cast<unsigned char>(data[offset + i])) << (8 * i);
    return static_cast<T>(bits);
}

// CRC-16/X-25 of `data` as computed by qChecksum.
unsigned short Crc16(const QByteArray& data);

// The two little-endian bytes of Crc16(data).
QByteArray CalcCRC(const QByteArray& data);

}  // namespace Korvel
