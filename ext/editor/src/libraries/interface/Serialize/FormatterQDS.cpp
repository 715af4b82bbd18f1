#include <interface/Serialize/FormatterQDS.h>

#include <interface/Serialize/ContentInterfaces.h>
#include <interface/Serialize/XMLHelper.h>
#include <interface/Serialize/XmlArchive.h>

#include <QtCore/QXmlStreamReader>

#include <cstdio>
#include <stdexcept>

namespace Serialize {

namespace {

bool isAsciiNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isAsciiNameChar(unsigned char c) {
    return isAsciiNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Colons are refused: the archive declares no namespaces. Characters beyond
// ASCII are judged by Qt's reader, which has the last word on the document.
bool isXmlName(std::string_view key) {
    bool ascii = true;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (c >= 0x80)
            ascii = false;
        else if (!(i == 0 ? isAsciiNameStart(c) : isAsciiNameChar(c)))
            return false;
    }
    if (ascii)
        return true;
    QByteArray probe("<");
    probe.append(key.data(), int(key.size())).append("/>");
    QXmlStreamReader reader(probe);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// Printable ASCII that needs no escape.
bool isPlain(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x80 && c != '&' && c != '<' && c != '>' && c != '"';
}

}  // namespace

// Writes attribute values escaped and in UTF-8, refusing the characters
// that XML 1.0 cannot carry.
class FormatterQDS::Sink {
public:
    Sink(QByteArray& bytes, std::string_view element) : bytes_(bytes), element_(element) {}

    void utf8(QLatin1String name, std::string_view value) {
        for (char c : value) {
            if (!isPlain(c)) {
                text(name, QString::fromUtf8(value.data(), int(value.size())));
                return;
            }
        }
        begin(name);
        bytes_.append(value.data(), int(value.size()));
        bytes_ += '"';
    }

    void text(QLatin1String name, const QString& value) {
        begin(name);
        const QChar* chars = value.constData();
        const int size = value.size();
        for (int i = 0; i < size; ++i) {
            const char16_t c = chars[i].unicode();
            if (c < 0x80) {
                appendAscii(c);
            } else if (c < 0x800) {
                bytes_ += char(0xC0 | (c >> 6));
                bytes_ += char(0x80 | (c & 0x3F));
            } else if (QChar::isSurrogate(c)) {
                if (!QChar::isHighSurrogate(c) || i + 1 == size || !chars[i + 1].isLowSurrogate())
                    refuse(c);
                const char32_t code = QChar::surrogateToUcs4(c, chars[++i].unicode());
                bytes_ += char(0xF0 | (code >> 18));
                bytes_ += char(0x80 | ((code >> 12) & 0x3F));
                bytes_ += char(0x80 | ((code >> 6) & 0x3F));
                bytes_ += char(0x80 | (code & 0x3F));
            } else if (c >= 0xFFFE) {
                refuse(c);
            } else {
                bytes_ += char(0xE0 | (c >> 12));
                bytes_ += char(0x80 | ((c >> 6) & 0x3F));
                bytes_ += char(0x80 | (c & 0x3F));
            }
        }
        bytes_ += '"';
    }

private:
    void begin(QLatin1String name) {
        bytes_ += ' ';
        bytes_.append(name.data(), name.size());
        bytes_ += "=\"";
    }

    void appendAscii(char16_t c) {
        switch (c) {
        case '&': bytes_ += "&amp;"; break;
        case '<': bytes_ += "&lt;"; break;
        case '>': bytes_ += "&gt;"; break;
        case '"': bytes_ += "&quot;"; break;
        case '\n': bytes_ += "&#10;"; break;
        case '\r': bytes_ += "&#13;"; break;
        case '\t': bytes_ += "&#9;"; break;
        default:
            if (c < 0x20)
                refuse(c);
            bytes_ += char(c);
        }
    }

    [[noreturn]] void refuse(char32_t code) const {
        char text[16];
        std::snprintf(text, sizeof text, "U+%04X", unsigned(code));
        throw ArchiveError("The archive cannot hold the character " + std::string(text) + " in \"" +
                           std::string(element_) + "\"");
    }

    QByteArray& bytes_;
    std::string_view element_;
};

FormatterQDS::FormatterQDS(QByteArray& bytes, IContentReceiver& receiver)
    : bytes_(bytes), receiver_(receiver) {
    bytes_.clear();
    bytes_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    writeStartTag(XMLHelper::Utf8View(g_holder.archive));
    openElement(XMLHelper::Utf8View(g_holder.archive));
}

FormatterQDS::~FormatterQDS() {
    while (!openStarts_.empty())
        endElement();
    bytes_ += '\n';
}

void FormatterQDS::write(const void*) {
    throw std::logic_error("this method can not be called");
}

void FormatterQDS::write(const bool& value) {
    writeElement(elementName({}), value, false);
}

void FormatterQDS::write(const int& value) {
    writeElement(elementName({}), value, false);
}

void FormatterQDS::write(const unsigned int& value) {
    writeElement(elementName({}), value, false);
}

void FormatterQDS::write(const long long& value) {
    writeElement(elementName({}), value, false);
}

void FormatterQDS::write(const unsigned long long& value) {
    writeElement(elementName({}), value, false);
}

void FormatterQDS::write(const double& value) {
    writeElement(elementName({}), value, false);
}

void FormatterQDS::write(const std::string& value) {
    writeElement(elementName({}), value, false);
}

void FormatterQDS::write(const Types::String* value) {
    writeElement(elementName({}), value, false);
}

void FormatterQDS::write(const Types::Image* value) {
    const std::string_view name = elementName({});
    writeElement(name, ImageRef{receiver_.PutImage(value)}, false);
}

void FormatterQDS::write(const Types::Blob* value) {
    const std::string_view name = elementName({});
    writeElement(name, BlobRef{receiver_.PutBlob(value)}, false);
}

void FormatterQDS::write(const Name& marker) {
    pendingKey_.assign(XMLHelper::Utf8View(marker.name));
}

void FormatterQDS::write(const BodyStart& marker) {
    writeElement(elementName(XMLHelper::Utf8View(g_holder.rootObject)), marker, true);
}

void FormatterQDS::write(const BodyEnd&) {
    endInnerElement();
}

void FormatterQDS::write(const ObjectRef& marker) {
    writeElement(elementName(XMLHelper::Utf8View(g_holder.rootRef)), marker, false);
}

void FormatterQDS::write(const ArrayStart& marker) {
    writeElement(elementName({}), marker, true);
}

void FormatterQDS::write(const ArrayEnd&) {
    endInnerElement();
}

void FormatterQDS::write(const ItemStart& marker) {
    pendingKey_.clear();
    writeElement(XMLHelper::Utf8View(g_holder.item), marker, true);
}

void FormatterQDS::write(const ItemEnd&) {
    endInnerElement();
}

std::string_view FormatterQDS::elementName(std::string_view fallback) const {
    if (pendingKey_.empty()) {
        if (fallback.empty())
            throw ArchiveError("The archive cannot hold a value without a key");
        return fallback;
    }
    if (!isXmlName(pendingKey_))
        throw ArchiveError("The archive cannot use \"" + pendingKey_ + "\" as a key");
    return pendingKey_;
}

template <class T>
void FormatterQDS::writeElement(std::string_view name, const T& value, bool leaveOpen) {
    const int mark = bytes_.size();
    const bool tagWasOpen = tagOpen_;
    try {
        writeStartTag(name);
        Sink sink(bytes_, name);
        XMLHelper::MakeAll(sink, value);
    } catch (...) {
        bytes_.truncate(mark);
        tagOpen_ = tagWasOpen;
        throw;
    }
    if (leaveOpen)
        openElement(name);
    else
        bytes_ += "/>";
    pendingKey_.clear();
}

void FormatterQDS::writeStartTag(std::string_view name) {
    if (tagOpen_)
        bytes_ += '>';
    tagOpen_ = false;
    bytes_ += '\n';
    bytes_.append(int(4 * openStarts_.size()), ' ');
    bytes_ += '<';
    bytes_.append(name.data(), int(name.size()));
}

void FormatterQDS::openElement(std::string_view name) {
    openStarts_.push_back(openNames_.size());
    openNames_.append(name);
    tagOpen_ = true;
}

void FormatterQDS::endInnerElement() {
    // The archive element closes only with the formatter.
    if (openStarts_.size() < 2)
        throw std::logic_error("an end without an open element");
    endElement();
}

void FormatterQDS::endElement() {
    const std::size_t start = openStarts_.back();
    if (tagOpen_) {
        bytes_ += "/>";
        tagOpen_ = false;
    } else {
        bytes_ += '\n';
        bytes_.append(int(4 * (openStarts_.size() - 1)), ' ');
        bytes_ += "</";
        bytes_.append(openNames_.data() + start, int(openNames_.size() - start));
        bytes_ += '>';
    }
    openNames_.resize(start);
    openStarts_.pop_back();
}

IFormatter* MakeFormatter(QByteArray& bytes, IContentReceiver& receiver) {
    return new FormatterQDS(bytes, receiver);
}

}  // namespace Serialize
