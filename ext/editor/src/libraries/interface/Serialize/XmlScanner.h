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
    class Handler {
    public:
        // `localName` views the document; `offset` is that of the start
        // tag's "<".
        virtual void startElement(std::string_view localName, std::uint32_t offset) = 0;
        virtual void endElement() = 0;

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

    // The string value of the element whose start tag is at `offset` in a
    // document that Scan accepted: its text and that of the elements in it,
    // CDATA sections included, with references replaced and line ends read
    // as XML reads them.
    static std::string text(std::string_view document, std::uint32_t offset);

    static DocumentPosition positionOf(std::string_view document, std::size_t offset);

    // Whether the text is an XML name without a colon.
    static bool isNcName(std::string_view text);
};

}  // namespace Serialize
