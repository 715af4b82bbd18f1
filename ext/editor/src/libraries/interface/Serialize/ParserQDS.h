#pragma once

#include <interface/Serialize/IParser.h>

#include <QtCore/QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QByteArray;
class QStringRef;
class QXmlStreamReader;

namespace Serialize {

class IContentExtractor;
class ObjectStorage;

// Answers the reads of a graph walk from an XML archive held in memory.
//
// The document is parsed once into a flat table of elements. A read looks
// its element up among the unread children of the innermost open element by
// the announced key and "type" (and "index" for an item) and takes the first
// match in document order; when there is none, it discards the first unread
// child with that key. A value that does not parse leaves the variable as it
// was; an open element that does not parse is entered but yields nothing.
// The reads inside an element that was not found are only counted, until
// its end.
class ParserQDS final : public IParser {
public:
    // Throws ArchiveError when the document is not well-formed or its
    // entities expand too far.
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

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);

    struct Attribute {
        int name;
        int offset;  // of the value in text_
        int size;
    };

    // Children and siblings are linked in document order.
    struct Element {
        int name;
        std::uint32_t firstAttribute;
        std::uint32_t attributeCount;
        std::uint32_t firstChild = kNone;
        std::uint32_t nextSibling = kNone;
        std::uint32_t childCount = 0;
        int type = -1;   // the "type" attribute, or -1
        int index = -1;  // the "index" attribute, or -1
        bool taken = false;
    };

    // What a read looks for: the key alone, the key and type, or the key,
    // type and index.
    struct Wanted {
        enum Form { Key, KeyAndType, KeyTypeAndIndex };
        int name;
        Form form;
        std::u16string_view type;
        std::u16string_view index;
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
        bool split;  // false when the element did not parse: nothing is found in it
    };

    void parse(const QByteArray& bytes);
    // Appends the element at which the reader stands; returns its index.
    std::uint32_t addElement(const QXmlStreamReader& reader);
    int intern(std::u16string_view name);
    // -1 for a name that the document does not use.
    int nameId(std::u16string_view name) const;
    std::u16string_view textView(int attribute) const;
    QStringRef valueText(const Attribute& attribute) const;
    const Attribute* attribute(const Element& element, int name) const;
    const Attribute* attribute(std::uint32_t element, int name) const;

    // Takes the element of a read, or returns kNone. `defaultName` serves
    // when no key is pending; `index` is empty except for items.
    std::uint32_t find(int defaultName, std::string_view type, std::u16string_view index = {});
    std::uint32_t take(const Wanted& wanted);
    std::uint32_t firstUnread(std::uint32_t parent, const Wanted& wanted);
    void buildIndex(const Element& parent, ChildIndex& index) const;
    bool matches(const Element& element, const Wanted& wanted) const;
    void enter(std::uint32_t element, bool split);
    void end();

    template <class T>
    void readValue(T& value);
    QString contentId(std::uint32_t element) const;
    // The declared size, but no more than the items present.
    bool parseCount(const Element& element, std::int32_t& count) const;

    // Element and attribute names, by id.
    std::vector<QString> names_;
    std::unordered_map<std::u16string_view, int> nameIds_;
    std::vector<Element> elements_;
    std::vector<Attribute> attributes_;
    // The attribute values end to end.
    QString text_;
    std::unordered_map<std::uint32_t, ChildIndex> indexes_;

    std::vector<Open> stack_;
    int missingDepth_ = 0;
    int pendingKey_;
    std::u16string keyBuffer_;
    std::u16string typeBuffer_;
    std::u16string indexBuffer_;

    IContentExtractor& extractor_;
    ObjectStorage& storage_;

    // Ids of the fixed names.
    int rootObject_, rootRef_, item_;
    int type_, value_, binaryData_, ref_, objectId_, size_, isNull_, index_;
};

}  // namespace Serialize
