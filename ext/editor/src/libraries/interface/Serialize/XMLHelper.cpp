#include <interface/Serialize/XMLHelper.h>

#include <QtCore/QByteArray>
#include <QtCore/QStringRef>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Serialize::XMLHelper {

namespace {

template <class T, class Convert>
bool assignIfOk(T& value, Convert convert) {
    bool ok = false;
    const T converted = convert(&ok);
    if (ok)
        value = converted;
    return ok;
}

}  // namespace

NumberText DoubleText(double value) {
    NumberText out;
    if (std::isnan(value)) {
        std::memcpy(out.text, "nan", 3);
        out.size = 3;
        return out;
    }
    out.size = std::to_chars(out.text, out.text + sizeof out.text, value,
                             std::chars_format::general, 6).ptr - out.text;
    return out;
}

NumberText DoubleBinary(double value) {
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char bytes[9] = {};
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    NumberText out;
    for (int group = 0; group < 3; ++group) {
        const unsigned char* in = bytes + 3 * group;
        const std::uint32_t triple = (in[0] << 16) | (in[1] << 8) | in[2];
        for (int i = 0; i < 4; ++i)
            out.text[4 * group + i] = alphabet[(triple >> (18 - 6 * i)) & 0x3f];
    }
    out.text[11] = '=';
    out.size = 12;
    return out;
}

double BinaryToDouble(const QStringRef& text) {
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    if (bytes.size() < 8)
        return 0;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool String2Value(bool& value, const QStringRef& text) {
    int number = 0;
    if (!String2Value(number, text))
        return false;
    value = number != 0;
    return true;
}

bool String2Value(int& value, const QStringRef& text) {
    return assignIfOk(value, [&](bool* ok) { return text.toInt(ok); });
}

bool String2Value(unsigned int& value, const QStringRef& text) {
    return assignIfOk(value, [&](bool* ok) { return text.toUInt(ok); });
}

bool String2Value(long long& value, const QStringRef& text) {
    return assignIfOk(value, [&](bool* ok) { return text.toLongLong(ok); });
}

bool String2Value(unsigned long long& value, const QStringRef& text) {
    return assignIfOk(value, [&](bool* ok) { return text.toULongLong(ok); });
}

bool String2Value(std::string& value, const QStringRef& text) {
    value = text.toUtf8().toStdString();
    return true;
}

}  // namespace Serialize::XMLHelper
