#include <interface/Serialize/FormatterQDS.h>

#include <interface/Serialize/ContentInterfaces.h>
#include <interface/Serialize/XMLHelper.h>
#include <interface/Serialize/XmlArchive.h>
#include <interface/Serialize/XmlScanner.h>

#include <cstdio>
#include <stdexcept>

namespace Serialize {

namespace {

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
    Sink(std::string& bytes, std::string_view element) : bytes_(bytes), element_(element) {}

    void utf8(QLatin1String name, std::string_view value) {
        for (char c : value) {
            if (!isPlain(c)) {
                text(name, QString::fromUtf8(value.data(), int(value.size())));
                return;
            }
        }
        begin(name);
        bytes_.append(value);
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
        bytes_.append(name.data(), std::size_t(name.size()));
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

    std::string& bytes_;
    std::string_view element_;
};

FormatterQDS::FormatterQDS(QByteArray& bytes, IContentReceiver& receiver)
    : bytes_(bytes), receiver_(receiver) {
    bytes_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    writeStartTag(XMLHelper::Utf8View(g_holder.archive));
    commit();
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
    if (!XmlScanner::IsNcName(pendingKey_))
        throw ArchiveError("The archive cannot use \"" + pendingKey_ + "\" as a key");
    return pendingKey_;
}

template <class T>
void FormatterQDS::writeElement(std::string_view name, const T& value, bool leaveOpen) {
    writeStartTag(name);
    Sink sink(element_, name);
    XMLHelper::MakeAll(sink, value);
    if (!leaveOpen)
        element_ += "/>";
    commit();
    if (leaveOpen)
        openElement(name);
    pendingKey_.clear();
}

void FormatterQDS::writeStartTag(std::string_view name) {
    element_.clear();
    if (tagOpen_)
        element_ += '>';
    element_ += '\n';
    element_.append(4 * openStarts_.size(), ' ');
    element_ += '<';
    element_.append(name);
}

void FormatterQDS::commit() {
    bytes_.append(element_.data(), int(element_.size()));
    tagOpen_ = false;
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
    element_.clear();
    if (tagOpen_) {
        element_ += "/>";
    } else {
        element_ += '\n';
        element_.append(4 * (openStarts_.size() - 1), ' ');
        element_ += "</";
        element_.append(openNames_, start, std::string::npos);
        element_ += '>';
    }
    commit();
    openNames_.resize(start);
    openStarts_.pop_back();
}

IFormatter* MakeFormatter(QByteArray& bytes, IContentReceiver& receiver) {
    return new FormatterQDS(bytes, receiver);
}

}  // namespace Serialize
