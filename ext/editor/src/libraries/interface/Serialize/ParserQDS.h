#pragma once

#include <interface/Serialize/IParser.h>
#include <interface/Serialize/XmlScanner.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Serialize {

class IContentExtractor;
class ObjectStorage;

// Answers the reads of a graph walk from an XML archive held in memory.
//
// The document is checked and its elements listed in one pass; their
// attributes are read from the document when a read needs them. A read
// looks its element up among the unread children of the innermost open
// element by the announced key and "type" (and "index" for an item) and
// takes the first match in document order; when there is none, it discards
// the first unread child with that key, and the variable keeps its value.
// Damage that would lose or change data is an ArchiveError at the element's
// line and column: a value, id or size that does not parse or is out of
// range, a bool other than 0 or 1, a double whose "binaryData" is not 8
// bytes of Base64 or disagrees with its "value", an array whose size is
// not its number of items or that lacks one of its indexes, and a root
// reference that is absent or stated twice. The reads inside an element
// that was not found are only counted, until its end; every other read
// that finds nothing is noted for unread().
class ParserQDS final : public IParser, private XmlScanner::Handler {
public:
    // The most attributes an element of the archive has: "type" and at
    // most two that hold the value.
    static constexpr int kMaxAttributes = 3;

    // Throws ArchiveError when the document is not well-formed, has a
    // document type declaration or an element with more than
    // kMaxAttributes attributes, or is in an encoding that Qt does not know.
    ParserQDS(const QByteArray& bytes, IContentExtractor& extractor, ObjectStorage& storage);
    ~ParserQDS() override;

    void read(bool& value) override;
    void read(int& value) override;
    void read(unsigned int& value) override;
    void read(long long& value) override;
    void read(unsigned long long& value) override;
    void read(double& value) override;
    void read(std::string& value) override;
    void read(const Types::String*& value) override;
    void read(const Types::Image*& value) override;
    void read(const Types::Blob*& value) override;
    void read(const Name& marker) override;
    void read(const BodyStart& marker) override;
    void read(const BodyEnd& marker) override;
    void read(ObjectRef& marker) override;
    void read(ArrayStart& marker) override;
    void read(const ArrayEnd& marker) override;
    void read(const ItemStart& marker) override;
    void read(const ItemEnd& marker) override;
    // Where the element of the last read that found one starts.
    DocumentPosition position() const override;
    std::vector<std::string> unread() const override;

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);

    // Elements stand in document order, so the first child of an element
    // with children is the next element.
    struct Element {
        std::uint32_t name;
        std::uint32_t offset;  // of its start tag
        std::uint32_t nextSibling;
        // A document of at most 2 GiB holds fewer than 2^29 elements.
        std::uint32_t childCount : 30;
        std::uint32_t taken : 1;
        // Its attribute values read as they are written.
        std::uint32_t asWritten : 1;
        // The interned value of its "type", kNone without one.
        std::uint32_t type;
        // Where its attributes after a leading "type" start.
        std::uint32_t rest;
    };

    // What a read looks for: the key alone, the key and type, or the key,
    // type and index.
    struct Wanted {
        enum Form { Key, KeyAndType, KeyTypeAndIndex };
        std::uint32_t name;
        Form form;
        std::string_view type;
        std::string_view index;
        bool operator==(const Wanted& other) const;
    };
    struct WantedHash {
        std::size_t operator()(const Wanted& wanted) const;
    };

    // Children that match one Wanted, in document order; those before the
    // head are taken.
    struct Queue {
        std::vector<std::uint32_t> elements;
        std::size_t head = 0;
    };
    using ChildIndex = std::unordered_map<Wanted, Queue, WantedHash>;

    struct Open {
        std::uint32_t element;
        // No child before this one is unread.
        std::uint32_t firstUnread;
    };

    void startElement(std::string_view localName, std::uint32_t offset, const XmlScanner::Attribute* attributes,
                      int count) override;
    void endElement() override;
    std::uint32_t intern(std::string_view name);
    static std::size_t recentSlot(std::string_view name);
    // -1 for a text that the document uses neither as a name nor as a type.
    std::int64_t nameId(std::string_view name) const;
    std::string_view document() const;
    // The value of the element's attribute, held in `buffer` or the document.
    std::optional<std::string_view> attribute(std::uint32_t element, QLatin1String name,
                                              std::string& buffer) const;
    [[noreturn]] void refuse(std::uint32_t element, const std::string& problem) const;

    // Takes the element of a read, or returns kNone. `defaultName` serves
    // when no key is pending; `index` is empty except for items.
    std::uint32_t find(std::int64_t defaultName, std::string_view type, std::string_view index = {});
    std::uint32_t take(const Wanted& wanted);
    std::uint32_t firstUnread(Open& parent, const Wanted& wanted);
    std::uint32_t indexed(std::uint32_t parent, const Wanted& wanted);
    void buildIndex(std::uint32_t parent, ChildIndex& index);
    bool matches(std::uint32_t element, const Wanted& wanted);
    void enter(std::uint32_t element);
    void end();

    // The element's name and type, for errors.
    std::string describe(std::uint32_t element) const;
    // Notes a read of the key that found nothing in the innermost open element.
    void noteUnread(std::string_view key, std::string_view type);
    // Parses the attribute into `value`; refuses the archive when it is
    // absent or does not parse.
    template <class T>
    void parse(std::uint32_t element, QLatin1String name, T& value);
    template <class T>
    void readValue(T& value);
    // The archive has exactly one "RootRef".
    void checkRootReferences() const;
    QString contentId(std::uint32_t element);
    // The declared size, which must be the number of items present.
    std::int32_t count(std::uint32_t element);

    QByteArray bytes_;
    std::vector<Element> elements_;
    // Element names and types by id, viewing nameTexts_.
    std::vector<std::string_view> names_;
    std::deque<std::string> nameTexts_;
    std::unordered_map<std::string_view, std::uint32_t> nameIds_;
    // Ids of names interned lately, by a cheap hash of the name.
    static constexpr std::size_t kRecentNames = 256;
    std::array<std::uint32_t, kRecentNames> recentNames_;
    std::unordered_map<std::uint32_t, ChildIndex> indexes_;
    // Attribute values that an index holds and the document does not.
    std::deque<std::string> indexTexts_;
    // While parsing: the elements not yet ended, and the last child of each.
    std::vector<std::uint32_t> parsing_;
    std::vector<std::uint32_t> lastChild_;

    std::vector<Open> stack_;
    int missingDepth_ = 0;
    std::int64_t pendingKey_;
    // The pending key's text, which has static lifetime.
    const char* pendingKeyText_ = nullptr;
    // The name ids of keys read lately, by the address of their text: a
    // field's key is the same text at the same place every time.
    struct KnownKey {
        const char* text;
        std::int64_t id;
    };
    static constexpr std::size_t kKnownKeys = 256;
    std::array<KnownKey, kKnownKeys> knownKeys_;
    // A read that found nothing: the field, and the open element it was
    // looked for in (kNone: the archive's root).
    struct Unread {
        std::string field;
        std::uint32_t element;
    };
    std::vector<Unread> unread_;
    std::uint32_t lastFound_ = kNone;
    // Attribute values that differ from their text in the document.
    std::string valueBuffer_;
    std::string typeBuffer_;
    std::string indexBuffer_;

    IContentExtractor& extractor_;
    ObjectStorage& storage_;

    // Ids of the fixed element names.
    std::uint32_t rootObject_, rootRef_, item_;
};

}  // namespace Serialize
