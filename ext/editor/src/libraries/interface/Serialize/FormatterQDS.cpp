#include <interface/Serialize/FormatterQDS.h>

#include <interface/Serialize/ContentInterfaces.h>
#include <interface/Serialize/XMLHelper.h>
#include <interface/Serialize/XmlArchive.h>
#include <interface/Serialize/XmlScanner.h>
#include <interface/Serialize/XmlText.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace Serialize {

namespace {

// Printable ASCII that needs no escape.
bool isPlain(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x80 && c != '&' && c != '<' && c != '>' && c != '"';
}

// Appends to the document through a pointer. Room for the most that a
// piece can take is made first, in doubling steps, so that a piece costs
// one check; the document's size follows when the piece is done.
class Appender {
public:
    Appender(QByteArray& bytes, std::size_t most) : bytes_(bytes) {
        const auto size = std::size_t(bytes.size());
        if (most > std::size_t(std::numeric_limits<int>::max()) - size)
            throw std::bad_alloc();
        if (std::size_t(bytes.capacity()) - size < most)
            bytes.reserve(int(std::min(std::max(2 * std::size_t(bytes.capacity()), size + most),
                                       std::size_t(std::numeric_limits<int>::max()))));
        out_ = bytes.data() + size;
    }
    ~Appender() { bytes_.resize(int(out_ - bytes_.constData())); }
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;

    void put(char c) { *out_++ = c; }
    void put(std::string_view text) {
        std::memcpy(out_, text.data(), text.size());
        out_ += text.size();
    }
    void indent(std::size_t depth) {
        std::memset(out_, ' ', 4 * depth);
        out_ += 4 * depth;
    }

private:
    QByteArray& bytes_;
    char* out_;
};

// The most bytes that an attribute takes: the escape of a character is at
// most six bytes, and no UTF-16 unit gives more than three bytes of UTF-8.
std::size_t attributeRoom(QLatin1String name, std::size_t value) {
    return std::size_t(name.size()) + 4 + 6 * value;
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
        Appender out(bytes_, attributeRoom(name, value.size()));
        begin(out, name);
        out.put(value);
        out.put('"');
    }

    void text(QLatin1String name, const QString& value) {
        const QChar* chars = value.constData();
        const int size = value.size();
        Appender out(bytes_, attributeRoom(name, std::size_t(size)));
        begin(out, name);
        for (int i = 0; i < size; ++i) {
            const char16_t c = chars[i].unicode();
            if (c < 0x80) {
                putAscii(out, c, value);
            } else if (c < 0x800) {
                out.put(char(0xC0 | (c >> 6)));
                out.put(char(0x80 | (c & 0x3F)));
            } else if (QChar::isSurrogate(c)) {
                if (!QChar::isHighSurrogate(c) || i + 1 == size || !chars[i + 1].isLowSurrogate())
                    refuse(c, element_, value);
                const char32_t code = QChar::surrogateToUcs4(c, chars[++i].unicode());
                out.put(char(0xF0 | (code >> 18)));
                out.put(char(0x80 | ((code >> 12) & 0x3F)));
                out.put(char(0x80 | ((code >> 6) & 0x3F)));
                out.put(char(0x80 | (code & 0x3F)));
            } else if (c >= 0xFFFE) {
                refuse(c, element_, value);
            } else {
                out.put(char(0xE0 | (c >> 12)));
                out.put(char(0x80 | ((c >> 6) & 0x3F)));
                out.put(char(0x80 | (c & 0x3F)));
            }
        }
        out.put('"');
    }

private:
    static void begin(Appender& out, QLatin1String name) {
        out.put(' ');
        out.put(XMLHelper::Utf8View(name));
        out.put('=');
        out.put('"');
    }

    void putAscii(Appender& out, char16_t c, const QString& value) const {
        switch (c) {
        case '&': out.put("&amp;"); break;
        case '<': out.put("&lt;"); break;
        case '>': out.put("&gt;"); break;
        case '"': out.put("&quot;"); break;
        case '\n': out.put("&#10;"); break;
        case '\r': out.put("&#13;"); break;
        case '\t': out.put("&#9;"); break;
        default:
            if (c < 0x20)
                refuse(c, element_, value);
            out.put(char(c));
        }
    }

    // Names the character, the element and the text, with each character
    // that XML cannot carry shown as its code in angle brackets.
    [[noreturn]] static void refuse(char32_t code, std::string_view element, const QString& value) {
        QString shown;
        for (int i = 0; i < value.size(); ++i) {
            const char16_t unit = value[i].unicode();
            const bool pair = QChar::isHighSurrogate(unit) && i + 1 < value.size() && value[i + 1].isLowSurrogate();
            if (pair) {
                shown += value.midRef(i, 2);
                ++i;
            } else if (!XmlText::isXmlChar(unit)) {
                shown += QStringLiteral("<%1>").arg(codeText(unit));
            } else {
                shown += value[i];
            }
        }
        throw ArchiveError("The archive cannot hold the character " + codeText(code).toStdString() + " in \"" +
                           std::string(element) + "\" of the text \"" + shown.toStdString() + "\"");
    }

    static QString codeText(char32_t code) {
        char text[16];
        std::snprintf(text, sizeof text, "U+%04X", unsigned(code));
        return QString::fromLatin1(text);
    }

    QByteArray& bytes_;
    std::string_view element_;
};

FormatterQDS::FormatterQDS(QByteArray& bytes, IContentReceiver& receiver)
    : bytes_(bytes), receiver_(receiver) {
    bytes_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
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
    if (!XmlScanner::isNcName(pendingKey_))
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
        Appender(bytes_, 2).put("/>");
    pendingKey_.clear();
}

void FormatterQDS::writeStartTag(std::string_view name) {
    Appender out(bytes_, 3 + 4 * openStarts_.size() + name.size());
    if (tagOpen_)
        out.put('>');
    tagOpen_ = false;
    out.put('\n');
    out.indent(openStarts_.size());
    out.put('<');
    out.put(name);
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
    const std::string_view name = std::string_view(openNames_).substr(start);
    Appender out(bytes_, 4 + 4 * openStarts_.size() + name.size());
    if (tagOpen_) {
        out.put("/>");
        tagOpen_ = false;
    } else {
        out.put('\n');
        out.indent(openStarts_.size() - 1);
        out.put("</");
        out.put(name);
        out.put('>');
    }
    openNames_.resize(start);
    openStarts_.pop_back();
}

IFormatter* MakeFormatter(QByteArray& bytes, IContentReceiver& receiver) {
    return new FormatterQDS(bytes, receiver);
}

}  // namespace Serialize
