#pragma once

#include <interface/Serialize/ArchiveError.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Serialize {

// Reads the XML of an archive from UTF-8 text in one pass, without
// building anything: checks that it is well-formed XML 1.0 with namespaces
// and reports its elements as they start and end.
//
// An archive needs no more than that, so a document type declaration is
// refused (the only references are then character references and the five
// predefined entities), and so is an element with more than a set number
// of attributes, before its attributes are compared with each other.
class XmlScanner {
public:
    // An attribute of a start tag as written: its qualified name and the
    // text between its quotes, both viewing the document.
    struct Attribute {
        std::string_view name;
        std::string_view value;
        // Whether the value holds none of "&", "<", ">", the double quote, a
        // tab or a line break: a document writes it as it stands.
        bool plain = false;
    };

    class Handler {
    public:
        // `localName` views the document; `offset` is that of the start
        // tag's "<"; the tag's `count` attributes stand in `attributes`,
        // valid during the call.
        virtual void startElement(std::string_view localName, std::uint32_t offset, const Attribute* attributes,
                                  int count) = 0;
        virtual void endElement() = 0;
        // Text between tags that is more than white space, and the XML
        // declaration, a comment, a processing instruction or a CDATA
        // section, each as written, where it stands among the elements.
        virtual void text(std::string_view written) {}
        virtual void markup(std::string_view written) {}

    protected:
        ~Handler() = default;
    };

    // Throws ArchiveError naming the line and column of the first fault;
    // the handler has then seen the elements before it.
    static void scan(std::string_view document, int maxAttributes, Handler& handler);

    // The value of the attribute of that qualified name in the start tag at
    // `offset` of a document that Scan accepted, with its references
    // replaced and its white space normalized; it views the document, or
    // `buffer` when it differs from the text there.
    static std::optional<std::string_view> attribute(std::string_view document, std::uint32_t offset,
                                                     std::string_view name, std::string& buffer);
    // The same, looked for from `at`, the offset of a byte after the tag's
    // name where an attribute, white space or the tag's end begins.
    static std::optional<std::string_view> attributeFrom(std::string_view document, std::uint32_t at,
                                                         std::string_view name, std::string& buffer);
    // The same as written, neither replaced nor normalized.
    static std::optional<std::string_view> writtenAttributeFrom(std::string_view document, std::uint32_t at,
                                                                std::string_view name);
    // An attribute's value as written with its references replaced and its
    // white space normalized: `written` itself, or `buffer` when it differs.
    static std::string_view normalized(std::string_view written, std::string& buffer);

    // The string value of the element whose start tag is at `offset` in a
    // document that Scan accepted: its text and that of the elements in it,
    // CDATA sections included, with references replaced and line ends read
    // as XML reads them.
    static std::string text(std::string_view document, std::uint32_t offset);

    // Calls `visit` with the qualified name and the value as written of
    // each attribute of a start tag in a document that Scan accepted, from
    // `at`, the byte after the tag's name, until `visit` gives false; gives
    // the byte where it stopped: the "/" or ">" after the attributes, or the
    // quote that closes the last value visited.
    template <class Visit>
    static const char* forEachAttribute(const char* at, const char* end, Visit&& visit) {
        const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        for (;;) {
            while (space(*at))
                ++at;
            if (*at == '/' || *at == '>')
                return at;
            const char* name = at;
            while (*at != '=' && !space(*at))
                ++at;
            const std::string_view nameView(name, std::size_t(at - name));
            while (*at != '"' && *at != '\'')
                ++at;
            const char quote = *at++;
            // Values are short: a loop finds their end sooner than memchr.
            const char* valueEnd = at;
            while (valueEnd != end && *valueEnd != quote)
                ++valueEnd;
            if (!visit(nameView, std::string_view(at, std::size_t(valueEnd - at))))
                return valueEnd;
            at = valueEnd + 1;
        }
    }

    static DocumentPosition positionOf(std::string_view document, std::size_t offset);

    // Whether the text is an XML name without a colon.
    static bool isNcName(std::string_view text);
};

}  // namespace Serialize
