#include <interface/Serialize/XMLHelper.h>

#include <QtCore/QByteArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Serialize::XMLHelper {

namespace {

bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template <class Int>
bool parseInteger(Int& value, std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isAsciiSpace(text[first]))
        ++first;
    while (last > first && isAsciiSpace(text[last - 1]))
        --last;
    bool negative = false;
    if (first < last && (text[first] == '+' || text[first] == '-'))
        negative = text[first++] == '-';
    if (first == last)
        return false;
    unsigned long long magnitude = 0;
    for (std::size_t i = first; i < last; ++i) {
        const auto digit = static_cast<unsigned>(text[i] - '0');
        if (digit > 9 || magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    if constexpr (std::is_signed_v<Int>) {
        const auto largest = static_cast<unsigned long long>(std::numeric_limits<Int>::max());
        if (magnitude > largest + negative)
            return false;
        value = negative ? static_cast<Int>(-static_cast<Int>(magnitude - 1) - 1) : static_cast<Int>(magnitude);
    } else {
        if (negative || magnitude > std::numeric_limits<Int>::max())
            return false;
        value = static_cast<Int>(magnitude);
    }
    return true;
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

std::optional<double> BinaryToDouble(std::string_view text) {
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromRawData(text.data(), int(text.size())),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 8)
        return std::nullopt;
    const QByteArray& bytes = decoded.decoded;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool DoubleTextMatches(std::string_view text, double value) {
    if (std::isnan(value))
        return text == "nan" || text == "-nan";
    double written = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), written);
    if (error != std::errc() || end != text.data() + text.size() || std::isnan(written))
        return false;
    if (std::isinf(value) || std::isinf(written))
        return written == value;
    // Six significant digits are within half a unit of the sixth digit.
    constexpr double kSixDigits = 5e-6;
    const double scale = std::max(std::fabs(value), std::fabs(written));
    return std::fabs(written - value) <= kSixDigits * scale + std::numeric_limits<double>::denorm_min();
}

bool String2Value(bool& value, std::string_view text) {
    int number = 0;
    if (!String2Value(number, text) || (number != 0 && number != 1))
        return false;
    value = number != 0;
    return true;
}

bool String2Value(int& value, std::string_view text) {
    return parseInteger(value, text);
}

bool String2Value(unsigned int& value, std::string_view text) {
    return parseInteger(value, text);
}

bool String2Value(long long& value, std::string_view text) {
    return parseInteger(value, text);
}

bool String2Value(unsigned long long& value, std::string_view text) {
    return parseInteger(value, text);
}

bool String2Value(std::string& value, std::string_view text) {
    value.assign(text);
    return true;
}

}  // namespace Serialize::XMLHelper
