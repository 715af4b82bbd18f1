#include <interface/Serialize/XmlText.h>

#include <QtCore/QString>

#include <string_view>

namespace Serialize::XmlText {

bool isXmlChar(char32_t c) {
    return c >= 0x20 ? (c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF))
                     : (c == 0x9 || c == 0xA || c == 0xD);
}

bool isNameStart(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

char32_t decodeUtf8(const char*& p, const char* end) {
    const auto lead = static_cast<unsigned char>(*p);
    int extra;
    char32_t code, least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, code = lead & 0x07, least = 0x10000;
    } else {
        return kMalformed;
    }
    if (end - p <= extra)
        return kMalformed;
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(p[i]);
        if ((next & 0xC0) != 0x80)
            return kMalformed;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kMalformed;
    p += extra + 1;
    return code;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

char32_t decodeReference(const char*& p, const char* end) {
    const char* at = p + 1;
    if (at < end && *at == '#') {
        ++at;
        const bool hex = at < end && *at == 'x';
        at += hex;
        char32_t code = 0;
        const char* digits = at;
        for (; at < end; ++at) {
            const char c = *at;
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                break;
            code = code > 0x10FFFF ? code : code * (hex ? 16 : 10) + char32_t(digit);
        }
        if (at == digits || at == end || *at != ';')
            return kMalformed;
        p = at + 1;
        return code;
    }
    const char* semicolon = at;
    while (semicolon < end && semicolon - at < 5 && *semicolon != ';')
        ++semicolon;
    if (semicolon == end || *semicolon != ';')
        return kMalformed;
    const std::string_view name(at, std::size_t(semicolon - at));
    char32_t c;
    if (name == "lt")
        c = '<';
    else if (name == "gt")
        c = '>';
    else if (name == "amp")
        c = '&';
    else if (name == "quot")
        c = '"';
    else if (name == "apos")
        c = '\'';
    else
        return kMalformed;
    p = semicolon + 1;
    return c;
}

QString withoutInvalidChars(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            kept += text.midRef(i, 2);
            ++i;
        } else if (isXmlChar(unit)) {
            kept += text[i];
        }
    }
    return kept;
}

}  // namespace Serialize::XmlText
