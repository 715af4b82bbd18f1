#include <interface/Serialize/XmlScanner.h>

#include <interface/Serialize/XmlText.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace Serialize {

using namespace XmlText;

namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// A declared namespace prefix and its URI as written.
struct Binding {
    std::string_view prefix;
    std::string_view uri;
};

// The first colon in a name from `from` on, or npos. Names are short: a
// loop finds it sooner than memchr.
std::size_t colonIn(std::string_view name, std::size_t from = 0) {
    for (std::size_t i = from; i < name.size(); ++i)
        if (name[i] == ':')
            return i;
    return std::string_view::npos;
}

bool eightSpaces(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word == 0x2020202020202020;
}

// A name as a start tag writes it, and where its colon stands (npos: none).
struct QualifiedName {
    std::string_view text;
    std::size_t colon;
};

// Where an attribute stands and its name; its value is where the handler
// gets it.
struct ScannedAttribute {
    const char* at;
    QualifiedName name;
};

class Scanning {
public:
    Scanning(std::string_view document, int maxAttributes, XmlScanner::Handler& handler)
        : begin_(document.data()),
          p_(begin_),
          end_(begin_ + document.size()),
          maxAttributes_(maxAttributes),
          attributes_(std::size_t(maxAttributes)),
          written_(std::size_t(maxAttributes)),
          handler_(handler) {}

    void run() {
        if (startsWith("\xEF\xBB\xBF"))
            p_ += 3;
        if (startsWith("<?xml") && end_ - p_ > 5 && isSpace(p_[5])) {
            const char* at = p_;
            declaration();
            handler_.markup({at, std::size_t(p_ - at)});
        }
        misc();
        if (p_ == end_)
            malformed(p_, "it has no root element");
        if (*p_ != '<')
            malformed(p_, "text stands outside the root element");
        startTag();
        while (!open_.empty()) {
            text();
            if (end_ - p_ < 2)
                malformed(end_, "it ends inside the element \"" + std::string(open_.back()) + "\"");
            if (p_[1] == '/')
                endTag();
            else if (startsWith("<!--"))
                comment();
            else if (startsWith("<![CDATA["))
                cdata();
            else if (p_[1] == '?')
                processingInstruction();
            else if (p_[1] == '!')
                malformed(p_, "a declaration stands inside an element");
            else
                startTag();
        }
        misc();
        if (p_ != end_)
            malformed(p_, "content follows the root element");
    }

private:
    bool startsWith(std::string_view text) const {
        return std::size_t(end_ - p_) >= text.size() && std::memcmp(p_, text.data(), text.size()) == 0;
    }

    [[noreturn]] void refuse(const char* at, const std::string& problem) const {
        const std::string_view document(begin_, std::size_t(end_ - begin_));
        throw ArchiveError("The archive cannot be read: " + problem,
                           XmlScanner::positionOf(document, std::size_t(at - begin_)));
    }

    [[noreturn]] void malformed(const char* at, const std::string& problem) const {
        refuse(at, "it is not well-formed: " + problem);
    }

    bool skipSpaces() {
        const char* from = p_;
        const char* p = p_;
        while (p < end_ && isSpace(*p))
            ++p;
        p_ = p;
        return p_ != from;
    }

    // The first byte from `p_` on that is not of the classes `bits`: a
    // local pointer keeps the loop in registers, where the member would be
    // stored at every byte.
    const char* pastClass(std::uint8_t bits) const {
        const char* p = p_;
        while (p < end_ && inClass(*p, bits))
            ++p;
        return p;
    }

    void expect(char c, const char* what) {
        if (p_ == end_ || *p_ != c)
            malformed(p_, std::string("\"") + c + "\" is missing " + what);
        ++p_;
    }

    // Moves past one character of text, which must be one that XML allows.
    void character() {
        const auto c = static_cast<unsigned char>(*p_);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                malformed(p_, "it holds a character that XML does not allow");
            ++p_;
            return;
        }
        const char* at = p_;
        const char32_t code = decodeUtf8(p_, end_);
        if (code == kMalformed)
            malformed(at, "it is not valid UTF-8");
        if (!isXmlChar(code))
            malformed(at, "it holds a character that XML does not allow");
    }

    void reference() {
        const char* at = p_;
        const char32_t code = decodeReference(p_, end_);
        if (code == kMalformed)
            malformed(at, "a reference names no character or predefined entity");
        if (!isXmlChar(code))
            malformed(at, "a reference names a character that XML does not allow");
    }

    std::string_view name() {
        const char* start = p_;
        if (p_ < end_ && static_cast<unsigned char>(*p_) < 0x80) {
            if (!inClass(*p_, kNameStartByte))
                malformed(p_, "a name is missing");
            ++p_;
        }
        for (;;) {
            p_ = pastClass(kNameByte);
            if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x80)
                break;
            const char* at = p_;
            const char32_t code = decodeUtf8(p_, end_);
            if (code == kMalformed || !(at == start ? isNameStart(code) : isNameChar(code))) {
                p_ = at;
                break;
            }
        }
        if (p_ == start)
            malformed(p_, "a name is missing");
        return {start, std::size_t(p_ - start)};
    }

    // A name with at most one colon, which has a prefix and a local part
    // that are names of their own.
    QualifiedName qualifiedName() {
        // Mostly an ASCII name without a colon, which ends at an ASCII byte
        // that is in no name; any other is read through the general loop.
        const char* p = p_;
        if (p < end_ && inClass(*p, kNameStartByte) && *p != ':') {
            ++p;
            while (p < end_ && inClass(*p, kNcNameByte))
                ++p;
            if (p == end_ || (*p != ':' && static_cast<unsigned char>(*p) < 0x80)) {
                const char* const at = p_;
                p_ = p;
                return {{at, std::size_t(p - at)}, std::string_view::npos};
            }
        }
        return anyQualifiedName();
    }

    QualifiedName anyQualifiedName() {
        const char* at = p_;
        const std::string_view text = name();
        const std::size_t colon = colonIn(text);
        if (colon != std::string_view::npos &&
            (colon == 0 || colonIn(text, colon + 1) != std::string_view::npos || !startsName(text.substr(colon + 1))))
            malformed(at, "\"" + std::string(text) + "\" is not a qualified name");
        return {text, colon};
    }

    static bool startsName(std::string_view text) {
        const char* p = text.data();
        return !text.empty() && isNameStart(static_cast<unsigned char>(*p) < 0x80 ? char32_t(*p)
                                                                                   : decodeUtf8(p, p + text.size()));
    }

    // Comments, processing instructions and white space; the document type
    // declaration, which would stand among them, is refused.
    void misc() {
        for (;;) {
            skipSpaces();
            if (startsWith("<!--"))
                comment();
            else if (startsWith("<?"))
                processingInstruction();
            else if (startsWith("<!DOCTYPE"))
                refuse(p_, "it has a document type declaration");
            else
                return;
        }
    }

    // Text up to the next "<".
    void text() {
        const char* from = p_;
        // Mostly a line break and the next tag's indentation: its spaces
        // are passed eight at a time.
        if (p_ < end_ && *p_ == '\n')
            ++p_;
        while (end_ - p_ >= 8 && eightSpaces(p_))
            p_ += 8;
        while (p_ < end_ && *p_ == ' ')
            ++p_;
        if (p_ < end_ && *p_ == '<')
            return;
        while (p_ < end_) {
            p_ = pastClass(kPlainTextByte);
            if (p_ == end_ || *p_ == '<')
                break;
            const char c = *p_;
            if (c == '&')
                reference();
            else if (c == ']' && startsWith("]]>"))
                malformed(p_, "\"]]>\" stands in text");
            else
                character();
        }
        for (const char* c = from; c != p_; ++c) {
            if (!isSpace(*c)) {
                handler_.text({from, std::size_t(p_ - from)});
                return;
            }
        }
    }

    // Characters up to `terminator`, which is passed.
    void until(std::string_view terminator, const char* what) {
        while (!startsWith(terminator)) {
            if (p_ == end_)
                malformed(p_, std::string("it ends inside ") + what);
            character();
        }
        p_ += terminator.size();
    }

    void comment() {
        const char* at = p_;
        p_ += 4;
        while (!startsWith("--")) {
            if (p_ == end_)
                malformed(p_, "it ends inside a comment");
            character();
        }
        if (!startsWith("-->"))
            malformed(p_, "\"--\" stands inside a comment");
        p_ += 3;
        handler_.markup({at, std::size_t(p_ - at)});
    }

    void cdata() {
        const char* at = p_;
        p_ += 9;
        until("]]>", "a CDATA section");
        handler_.markup({at, std::size_t(p_ - at)});
    }

    void processingInstruction() {
        const char* at = p_;
        p_ += 2;
        const std::string_view target = name();
        if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
            malformed(at, "the XML declaration does not stand at the start");
        if (target.find(':') != std::string_view::npos)
            malformed(at, "a processing instruction's target has a colon");
        if (startsWith("?>")) {
            p_ += 2;
        } else {
            if (!skipSpaces())
                malformed(p_, "a processing instruction's target is not followed by white space");
            until("?>", "a processing instruction");
        }
        handler_.markup({at, std::size_t(p_ - at)});
    }

    // One pseudo-attribute of the declaration: white space, the name, "="
    // and a quoted value whose characters `allowed` accepts.
    template <class Allowed>
    bool pseudoAttribute(std::string_view name, Allowed&& allowed) {
        const char* from = p_;
        if (!skipSpaces() || !startsWith(name)) {
            p_ = from;
            return false;
        }
        p_ += name.size();
        equals();
        const char quote = p_ < end_ ? *p_ : '\0';
        if (quote != '"' && quote != '\'')
            malformed(p_, "a value in the XML declaration is not quoted");
        const char* value = ++p_;
        while (p_ < end_ && *p_ != quote)
            ++p_;
        if (p_ == end_ || !allowed(std::string_view(value, std::size_t(p_ - value))))
            malformed(value, "the XML declaration has a wrong " + std::string(name));
        ++p_;
        return true;
    }

    void equals() {
        // Mostly the "=" stands right between the name and the quote.
        if (end_ - p_ >= 2 && *p_ == '=' && !isSpace(p_[1])) {
            ++p_;
            return;
        }
        skipSpaces();
        expect('=', "after a name");
        skipSpaces();
    }

    void declaration() {
        const char* at = p_;
        p_ += 5;
        const bool version = pseudoAttribute("version", [](std::string_view value) { return value == "1.0"; });
        if (!version)
            malformed(at, "the XML declaration has no version");
        pseudoAttribute("encoding", [](std::string_view value) {
            if (value.empty() || !((value[0] | 0x20) >= 'a' && (value[0] | 0x20) <= 'z'))
                return false;
            for (char c : value)
                if (!(((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '_' || c == '-'))
                    return false;
            return true;
        });
        pseudoAttribute("standalone", [](std::string_view value) { return value == "yes" || value == "no"; });
        skipSpaces();
        if (!startsWith("?>"))
            malformed(p_, "the XML declaration is not closed");
        p_ += 2;
    }

    // The value as written, and in `plain` whether it is plain, as
    // Attribute::plain tells.
    std::string_view attributeValue(bool& plain) {
        const char quote = p_ < end_ ? *p_ : '\0';
        if (quote != '"' && quote != '\'')
            malformed(p_, "an attribute value is not quoted");
        const char* value = ++p_;
        plain = true;
        for (;;) {
            p_ = pastClass(kPlainValueByte);
            if (p_ == end_)
                malformed(p_, "it ends inside an attribute value");
            const char c = *p_;
            if (c == quote)
                break;
            if (c == '<')
                malformed(p_, "\"<\" stands in an attribute value");
            if (c == '&') {
                plain = false;
                reference();
            } else {
                plain = plain && (c == '\'' || static_cast<unsigned char>(c) >= 0x80);
                character();
            }
        }
        return {value, std::size_t(p_++ - value)};
    }

    // The URI that `prefix` stands for here; "xml" is bound from the start.
    std::optional<std::string_view> namespaceOf(std::string_view prefix) const {
        for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding)
            if (binding->prefix == prefix)
                return binding->uri;
        if (prefix == "xml")
            return kXmlNamespace;
        return std::nullopt;
    }

    void declareNamespace(const ScannedAttribute& attribute, std::string_view value) {
        const std::string_view name = attribute.name.text;
        if (name.size() == 5) {
            if (value == kXmlNamespace || value == kXmlnsNamespace)
                malformed(attribute.at, "the default namespace is bound to a reserved URI");
            bindings_.push_back({{}, value});
            return;
        }
        const std::string_view prefix = name.substr(6);
        const bool xml = prefix == "xml";
        if (prefix == "xmlns" || xml != (value == kXmlNamespace) || value == kXmlnsNamespace ||
            value.empty())
            malformed(attribute.at, "the namespace declaration \"" + std::string(name) + "\" is not allowed");
        bindings_.push_back({prefix, value});
    }

    static bool declaresNamespace(std::string_view name) {
        return name.size() >= 5 && name[0] == 'x' && sameText(name.substr(0, 5), "xmlns") &&
               (name.size() == 5 || name[5] == ':');
    }

    // The URI of a prefixed name, which must be declared.
    std::string_view namespaceOfName(const char* at, const QualifiedName& name) const {
        const std::string_view prefix = name.text.substr(0, name.colon);
        const std::optional<std::string_view> uri = prefix == "xmlns" ? std::nullopt : namespaceOf(prefix);
        if (!uri)
            malformed(at, "the namespace prefix \"" + std::string(prefix) + "\" is not declared");
        return *uri;
    }

    void startTag() {
        const char* at = p_++;
        const QualifiedName element = qualifiedName();
        marks_.push_back(bindings_.size());
        int count = 0;
        bool empty = false;
        for (;;) {
            const bool spaced = skipSpaces();
            if (p_ == end_)
                malformed(p_, "it ends inside a start tag");
            if (*p_ == '>') {
                ++p_;
                break;
            }
            if (*p_ == '/') {
                ++p_;
                expect('>', "after \"/\" in a start tag");
                empty = true;
                break;
            }
            if (!spaced)
                malformed(p_, "attributes are not separated by white space");
            if (count == maxAttributes_)
                refuse(at, "an element has more than " + std::to_string(maxAttributes_) + " attributes");
            ScannedAttribute& attribute = attributes_[std::size_t(count)];
            XmlScanner::Attribute& written = written_[std::size_t(count)];
            attribute.at = p_;
            attribute.name = qualifiedName();
            equals();
            written.name = attribute.name.text;
            written.value = attributeValue(written.plain);
            for (int i = 0; i < count; ++i)
                if (sameText(attributes_[std::size_t(i)].name.text, attribute.name.text))
                    malformed(attribute.at, "the attribute \"" + std::string(attribute.name.text) + "\" is repeated");
            if (declaresNamespace(attribute.name.text))
                declareNamespace(attribute, written.value);
            ++count;
        }
        checkNamespaces(at, element, count);
        handler_.startElement(element.colon == std::string_view::npos ? element.text
                                                                       : element.text.substr(element.colon + 1),
                              std::uint32_t(at - begin_), written_.data(), count);
        if (empty)
            endElement();
        else
            open_.push_back(element.text);
    }

    // Every prefix is declared, and no two attributes have the same local
    // name in the same namespace.
    void checkNamespaces(const char* at, const QualifiedName& element, int count) const {
        if (element.colon != std::string_view::npos)
            namespaceOfName(at, element);
        for (int i = 0; i < count; ++i) {
            const ScannedAttribute& attribute = attributes_[std::size_t(i)];
            const QualifiedName& name = attribute.name;
            if (name.colon == std::string_view::npos || declaresNamespace(name.text))
                continue;
            const std::string_view uri = namespaceOfName(attribute.at, name);
            for (int j = 0; j < i; ++j) {
                const ScannedAttribute& other = attributes_[std::size_t(j)];
                const QualifiedName& otherName = other.name;
                if (otherName.colon == std::string_view::npos || declaresNamespace(otherName.text) ||
                    otherName.text.substr(otherName.colon) != name.text.substr(name.colon))
                    continue;
                if (namespaceOfName(other.at, otherName) == uri)
                    malformed(attribute.at, "the attribute \"" + std::string(name.text) + "\" is repeated");
            }
        }
    }

    void endTag() {
        const char* at = p_;
        p_ += 2;
        const std::string_view element = name();
        if (element != open_.back())
            malformed(at, "the end tag \"" + std::string(element) + "\" does not match the start tag \"" +
                              std::string(open_.back()) + "\"");
        skipSpaces();
        expect('>', "at the end of an end tag");
        open_.pop_back();
        endElement();
    }

    void endElement() {
        bindings_.resize(marks_.back());
        marks_.pop_back();
        handler_.endElement();
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    const int maxAttributes_;
    std::vector<ScannedAttribute> attributes_;
    // The names and values of the same, as the handler gets them.
    std::vector<XmlScanner::Attribute> written_;
    XmlScanner::Handler& handler_;
    // The qualified names of the open elements, and for each the number of
    // bindings before its start tag.
    std::vector<std::string_view> open_;
    std::vector<std::size_t> marks_;
    std::vector<Binding> bindings_;
};

}  // namespace

void XmlScanner::scan(std::string_view document, int maxAttributes, Handler& handler) {
    Scanning(document, maxAttributes, handler).run();
}

std::optional<std::string_view> XmlScanner::attribute(std::string_view document, std::uint32_t offset,
                                                      std::string_view name, std::string& buffer) {
    const char* p = document.data() + offset + 1;
    while (!isSpace(*p) && *p != '>' && *p != '/')
        ++p;
    return attributeFrom(document, std::uint32_t(p - document.data()), name, buffer);
}

std::optional<std::string_view> XmlScanner::attributeFrom(std::string_view document, std::uint32_t at,
                                                          std::string_view name, std::string& buffer) {
    const std::optional<std::string_view> written = writtenAttributeFrom(document, at, name);
    if (!written)
        return written;
    return normalized(*written, buffer);
}

std::optional<std::string_view> XmlScanner::writtenAttributeFrom(std::string_view document, std::uint32_t at,
                                                                 std::string_view name) {
    const char* const end = document.data() + document.size();
    const char* p = document.data() + at;
    while (p != end && isSpace(*p))
        ++p;
    // Mostly the attribute asked for comes first, written `name="`: its name
    // is compared where it stands, which no other attribute's name can match.
    const std::size_t size = name.size();
    if (std::size_t(end - p) > size + 1 && p[size] == '=' && (p[size + 1] == '"' || p[size + 1] == '\'') &&
        sameText(std::string_view(p, size), name)) {
        const char quote = p[size + 1];
        const char* const value = p + size + 2;
        const char* valueEnd = value;
        while (valueEnd != end && *valueEnd != quote)
            ++valueEnd;
        return std::string_view(value, std::size_t(valueEnd - value));
    }
    std::optional<std::string_view> written;
    forEachAttribute(p, end, [&](std::string_view found, std::string_view value) {
        if (!sameText(found, name))
            return true;
        written = value;
        return false;
    });
    return written;
}

std::string_view XmlScanner::normalized(std::string_view written, std::string& buffer) {
    // One pass over the value: find_first_of would search the set for every byte.
    const auto changes = [](char c) { return c == '&' || c == '\t' || c == '\n' || c == '\r'; };
    if (std::none_of(written.begin(), written.end(), changes))
        return written;
    buffer.clear();
    const char* const valueEnd = written.data() + written.size();
    for (const char* c = written.data(); c < valueEnd;) {
        if (*c == '&') {
            appendUtf8(buffer, decodeReference(c, valueEnd));
            continue;
        }
        // A line break of CR LF is one space.
        if (*c == '\r' && c + 1 < valueEnd && c[1] == '\n')
            ++c;
        buffer += isSpace(*c) ? ' ' : *c;
        ++c;
    }
    return std::string_view(buffer);
}

std::string XmlScanner::text(std::string_view document, std::uint32_t offset) {
    const char* p = document.data() + offset;
    const char* const end = document.data() + document.size();
    // Past a tag whose "<" is at `p`: quoted values may hold ">".
    const auto skipTag = [&] {
        char quote = 0;
        for (++p; quote || *p != '>'; ++p)
            if (*p == '"' || *p == '\'')
                quote = quote == *p ? 0 : quote ? quote : *p;
        return p[-1] == '/';
    };
    const auto skipPast = [&](std::string_view terminator) {
        p = std::search(p, end, terminator.begin(), terminator.end()) + terminator.size();
    };
    std::string value;
    if (skipTag())
        return value;
    ++p;
    for (int depth = 1; p < end;) {
        if (*p == '&') {
            appendUtf8(value, decodeReference(p, end));
        } else if (*p == '\r') {
            value += '\n';
            p += p + 1 < end && p[1] == '\n' ? 2 : 1;
        } else if (*p != '<') {
            value += *p++;
        } else if (p[1] == '/') {
            if (--depth == 0)
                break;
            skipPast(">");
        } else if (p[1] == '?') {
            skipPast("?>");
        } else if (std::string_view(p, std::size_t(end - p)).substr(0, 4) == "<!--") {
            skipPast("-->");
        } else if (p[1] == '!') {
            p += 9;
            const char* const data = p;
            skipPast("]]>");
            for (const char* c = data; c < p - 3; ++c)
                if (*c != '\r')
                    value += *c;
                else if (c + 1 == p - 3 || c[1] != '\n')
                    value += '\n';
        } else {
            if (!skipTag())
                ++depth;
            ++p;
        }
    }
    return value;
}

DocumentPosition XmlScanner::positionOf(std::string_view document, std::size_t offset) {
    DocumentPosition position{1, 1};
    for (std::size_t i = 0; i < offset && i < document.size(); ++i) {
        const char c = document[i];
        if (c == '\n' || (c == '\r' && (i + 1 == document.size() || document[i + 1] != '\n'))) {
            ++position.line;
            position.column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && c != '\r') {
            ++position.column;
        }
    }
    return position;
}

bool XmlScanner::isNcName(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    if (p == end)
        return false;
    while (p < end) {
        const bool first = p == text.data();
        const auto c = static_cast<unsigned char>(*p);
        const char32_t code = c < 0x80 ? char32_t(*p++) : decodeUtf8(p, end);
        if (code == kMalformed || code == ':' || !(first ? isNameStart(code) : isNameChar(code)))
            return false;
    }
    return true;
}

}  // namespace Serialize
