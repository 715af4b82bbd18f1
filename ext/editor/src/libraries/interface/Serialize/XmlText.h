#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class QString;

// The characters of XML 1.0 text in UTF-8, shared by the archive's scanner
// and writer.
namespace Serialize::XmlText {

// What decodeUtf8 and decodeReference give for text that is neither.
constexpr char32_t kMalformed = ~char32_t(0);

inline bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// Classes of ASCII bytes, for the loops over runs of ordinary characters;
// bytes of 0x80 and more are in none.
enum : std::uint8_t { kNameStartByte = 1, kNameByte = 2, kPlainValueByte = 4, kPlainTextByte = 8, kNcNameByte = 16 };

constexpr std::array<std::uint8_t, 256> byteClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 0x80; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        const bool character = c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
        std::uint8_t bits = 0;
        if (letter)
            bits |= kNameStartByte | kNameByte;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            bits |= kNameByte;
        if ((bits & kNameByte) && c != ':')
            bits |= kNcNameByte;
        // In a value, neither quote, and nothing that a value is written
        // with a reference for.
        if (c >= 0x20 && c != '<' && c != '&' && c != '"' && c != '\'' && c != '>')
            bits |= kPlainValueByte;
        if (character && c != '<' && c != '&' && c != ']')
            bits |= kPlainTextByte;
        classes[std::size_t(c)] = bits;
    }
    return classes;
}

inline constexpr std::array<std::uint8_t, 256> kByteClasses = byteClasses();

inline bool inClass(char c, std::uint8_t bits) {
    return kByteClasses[static_cast<unsigned char>(c)] & bits;
}

// A hash of a short text from its length and its first, middle and last
// bytes: most names of an archive differ in it, and it takes no loop.
constexpr std::size_t sketchOf(std::string_view text) {
    if (text.empty())
        return 0;
    const auto first = static_cast<unsigned char>(text.front());
    const auto middle = static_cast<unsigned char>(text[text.size() / 2]);
    const auto last = static_cast<unsigned char>(text.back());
    return text.size() * 31 + first * 7 + middle * 13 + last;
}

// Whether two texts are equal, compared in place a word at a time: the
// names, types and numbers of an archive are too short to pay for a call.
// The last word of a text overlaps the one before it.
inline bool sameText(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    const char* p = a.data();
    const char* q = b.data();
    const auto same = [p, q](std::size_t at, auto word) {
        std::memcpy(&word, p + at, sizeof word);
        auto other = word;
        std::memcpy(&other, q + at, sizeof other);
        return word == other;
    };
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8)
            if (!same(at, std::uint64_t()))
                return false;
        return same(size - 8, std::uint64_t());
    }
    if (size >= 4)
        return same(0, std::uint32_t()) && same(size - 4, std::uint32_t());
    return size == 0 || (p[0] == q[0] && p[size / 2] == q[size / 2] && p[size - 1] == q[size - 1]);
}

bool isXmlChar(char32_t c);
bool isNameStart(char32_t c);
bool isNameChar(char32_t c);

// Decodes the character at `p`, a byte of 0x80 or more, and moves past it;
// kMalformed for a sequence that is not UTF-8.
char32_t decodeUtf8(const char*& p, const char* end);
void appendUtf8(std::string& out, char32_t c);

// The character that the reference at `p` ("&...;") stands for, moving
// past it. kMalformed for a reference that is cut short or names no
// predefined entity; a character reference may give a character that XML
// does not allow.
char32_t decodeReference(const char*& p, const char* end);

// The text without the characters XML cannot carry (valid surrogate pairs
// stay). Applied where text enters the model, so a save never meets them.
QString withoutInvalidChars(const QString& text);

}  // namespace Serialize::XmlText
