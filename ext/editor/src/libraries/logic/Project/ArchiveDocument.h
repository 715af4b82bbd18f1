#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Archive {

class Document;
struct DocumentData;

// Where a tag stands in the text of new elements: its "<" at `at`, for a
// start tag its name after it and then the `attributeCount` attributes
// until its "/" or ">", `references` when a value is written with some.
struct WrittenTag {
    enum class Kind : std::uint8_t { Open, Leaf, Close };
    std::uint32_t at = 0;
    std::uint32_t nameSize = 0;
    std::uint32_t attributesSize = 0;
    std::uint8_t attributeCount = 0;
    bool references = false;
    Kind kind = Kind::Open;
};

// A handle on one node of a Document, used as QDomElement is: copies name
// the same node, a null handle names none, and every call on a null handle
// does nothing and gives a null or empty result. The handle of the
// document itself (Document::node) takes children but has no name.
class Element {
public:
    Element() = default;

    bool isNull() const { return data_ == nullptr; }
    bool operator==(const Element& other) const { return data_ == other.data_ && node_ == other.node_; }
    bool operator!=(const Element& other) const { return !(*this == other); }

    QString tagName() const;
    void setTagName(const QString& name);
    bool hasTagName(const QString& name) const;
    // The name as the document holds it, in UTF-8.
    std::string_view name() const;

    QString attribute(const QString& name, const QString& fallback = QString()) const;
    // The attribute as the document holds it, in UTF-8, references
    // replaced; empty when there is none.
    std::string_view attributeUtf8(const QString& name) const;
    // The attribute as a decimal 64-bit integer, read as QString::toLongLong
    // reads it; `fallback` when there is none or it is no such number.
    long long intAttribute(const QString& name, long long fallback = 0) const;
    bool hasAttribute(const QString& name) const;
    void setAttribute(const QString& name, const QString& value);
    // The value in decimal.
    void setAttribute(const QString& name, long long value);
    void removeAttribute(const QString& name);
    // Every attribute, names and values, in the order the element holds them.
    std::vector<std::pair<QString, QString>> attributes() const;
    // The text of the element's text children, references replaced.
    QString text() const;

    // With an empty `name` any element.
    Element firstChildElement(const QString& name = QString()) const;
    Element lastChildElement(const QString& name = QString()) const;
    Element nextSiblingElement(const QString& name = QString()) const;
    Element previousSiblingElement(const QString& name = QString()) const;
    Element parentNode() const;
    // The elements named `name` below this one, at any depth, in document
    // order; the first of them, or a null handle.
    QVector<Element> descendants(const QString& name) const;
    Element firstDescendant(const QString& name) const;
    // The first of each of `names`, in their order, as firstDescendant
    // finds it, all found in one walk.
    QVector<Element> firstDescendants(std::initializer_list<QString> names) const;

    // Appends `child`, taking it from where it was; gives it back.
    Element appendChild(const Element& child);
    // Detaches `child` when it is a child of this element; gives it back,
    // or a null handle when it is not.
    Element removeChild(const Element& child);
    // Puts `newChild` in the place of the child `oldChild`.
    Element replaceChild(const Element& newChild, const Element& oldChild);

    // On an array of predeclarations, found through an index of its "Item"s
    // by the "oid" and the "poid" of their "Data", each read as the item
    // joins the array: the items that declare one of `objectIds`, in their
    // order.
    QVector<Element> declarationsOf(const std::set<long long>& objectIds) const;
    // The items whose "poid" is one of `ownerIds`, in their order.
    QVector<Element> declarationsOwnedBy(const std::set<long long>& ownerIds) const;
    // Removes the items `items` of this array, lowering its "size" by the
    // count removed. The items left are numbered from 1 ("index"), the
    // indexes that differ changed, before any of them is next read or
    // changed or one is taken out or put among them, and as the document is
    // written: passes one after another number them once.
    void removeDeclarations(const QVector<Element>& items);

private:
    friend class Document;
    friend class PredeclarationScope;
    friend struct DocumentData;
    Element(DocumentData* data, std::uint32_t node) : data_(data), node_(node) {}

    // Calls `visit` on the elements `name` below this one until it gives
    // false.
    template <class Visit>
    void forDescendants(const QString& name, Visit&& visit) const;

    DocumentData* data_ = nullptr;
    std::uint32_t node_ = 0;
};

// While one lives, what the document of `inDocument` makes and changes has
// memory apart, beside that of the predeclarations: they are written before
// every object, and the writing frees them early instead of with the
// objects that the steps add at the end.
class PredeclarationScope {
public:
    explicit PredeclarationScope(const Element& inDocument);
    PredeclarationScope(const PredeclarationScope&) = delete;
    PredeclarationScope& operator=(const PredeclarationScope&) = delete;
    ~PredeclarationScope();

private:
    DocumentData* data_;
    std::size_t lane_;
};

// An archive's XML as a tree of nodes in one arena, its names and values
// viewing the bytes it was read from until they change. It keeps an index
// of its objects and their base parts by type, its predeclarations and its
// highest object id up to date through every change made by its elements.
class Document {
public:
    Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    ~Document();

    // The deepest that elements nest.
    static constexpr std::uint32_t kMaxDepth = 256;
    // The nodes of a document's elements and texts take at most twice its
    // bytes and this much.
    static constexpr std::size_t kNodeSlack = std::size_t(32) << 20;
    // The largest object id read: above it the ids that the steps add
    // could overflow. No document can take 2^32 new objects, its nodes
    // being counted in 32 bits.
    static constexpr long long kMaxObjectId = std::numeric_limits<long long>::max() - (1LL << 32);

    // Checks `xml` as the archive reader does and reads it. Throws
    // Serialize::ArchiveError, naming the place, for bytes that are not
    // well-formed XML, for a document type declaration, for elements
    // nested deeper than kMaxDepth, for more elements and texts than
    // kNodeSlack lets its size hold and for an object id above kMaxObjectId.
    static Document parse(const QByteArray& xml);

    // The document written in one pass, each element on a line of its own
    // indented by `indent` spaces a level; whitespace-only text is left out.
    QByteArray toByteArray(int indent = 4) const;
    // The same bytes, the document's memory freed as the writing passes it
    // and the bytes' buffer grown as it fills, so the two are not held
    // whole at once; the document is empty afterwards, also when this
    // throws.
    QByteArray takeByteArray(int indent = 4);
    QString toString(int indent = 4) const;

    // The document node and its first element.
    Element node() const;
    Element documentElement() const;

    Element createElement(const QString& name);
    // A new element with `attributes`, in that order, held as the text of
    // its start tag until one of them changes: most that the steps make
    // never change.
    Element createElement(const QString& name, std::initializer_list<std::pair<QString, QString>> attributes);

    // New elements from `xml`, the text of elements one after another as
    // this document writes them, made from `tags`, where each of its tags
    // stands, without reading the text again; not yet in the document. The
    // outer ones.
    QVector<Element> createFromTags(std::string_view xml, const std::vector<WrittenTag>& tags);

    // The "RootObject" elements in the document whose "type" is one of
    // `types`, in document order; all of them for no types.
    QVector<Element> objects(const std::vector<std::string_view>& types = {}) const;
    // The "BaseOfObject" elements in the document whose "type" is one of
    // `types`, all of them for no types, each once, in an order of the
    // document's own.
    QVector<Element> baseParts(const std::vector<std::string_view>& types = {}) const;
    // The elements named "Archive", found once and kept.
    QVector<Element> archives() const;
    QVector<Element> objectsOfType(const QString& type) const;
    // The "predeclarations" array of the first "Predeclarator" object; a
    // null element when there is none.
    Element predeclarations() const;
    // Lets the index of the predeclarations go until they are next looked
    // up (Element::declarationsOf).
    void dropPredeclarationIndex();
    // The largest "objectId" of any element in the document, at least 1.
    long long maxObjectId() const;

private:
    QVector<Element> elements(const std::vector<std::uint32_t>& nodes) const;

    std::unique_ptr<DocumentData> data_;
};

// Appends `value` to `out` as a document writes an attribute value, with
// references for what may not stand as it is; whether it wrote any.
bool appendAttributeValue(std::string& out, std::string_view value);

}  // namespace Archive
