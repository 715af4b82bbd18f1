#include "logic/Project/ArchiveDocument.h"

#include "logic/Project/Arena.h"
#include "logic/Project/HugePages.h"

#include <interface/Serialize/ArchiveError.h>
#include <interface/Serialize/ParserQDS.h>
#include <interface/Serialize/XmlScanner.h>

#include <glog/logging.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cstring>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace Archive {

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

enum class Kind : std::uint8_t { Document, Element, Text, Raw };

// A string in the source bytes or in the document's own store, packed in
// 12 bytes: the tables are the most of the memory a migration touches.
struct __attribute__((packed, aligned(4))) Str {
    const char* data = nullptr;
    std::uint32_t size = 0;
    std::string_view view() const { return {data, size}; }
};

// The most attributes an element holds.
constexpr std::size_t kMaxAttributes = std::numeric_limits<std::uint8_t>::max();

struct Node {
    Str name;  // the tag; the bytes as read for text and raw nodes
    std::uint32_t parent = kNone;
    std::uint32_t first = kNone;
    std::uint32_t next = kNone;
    // The previous sibling; for the first child the last one.
    std::uint32_t prev = kNone;
    // In the attribute table; with inTag the length of the start tag's
    // attributes, which follow the name.
    std::uint32_t attrBegin = 0;
    std::uint32_t order = 0;  // rises in document order among siblings
    std::uint8_t attrCount = 0;
    Kind kind = Kind::Element;
    // The attributes are read from the text of the start tag, in the source
    // or made whole with the element, until one changes: most never change,
    // and a table of them would be the most of the document's memory.
    bool inTag = false;
    // The attributes in the tag are written back as they stand there.
    bool verbatim = false;
};

struct Attr {
    Str name;
    Str value;  // references replaced
};

static_assert(sizeof(Node) == 40 && sizeof(Attr) == 24);

// A table in blocks of the document's arena, which never move: it grows
// without copying what it holds, and a reference to an entry stays good
// while it grows.
template <class T>
class BlockTable {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    explicit BlockTable(Arena& arena) : arena_(arena) {}
    std::uint32_t size() const { return size_; }
    T& operator[](std::uint32_t i) { return blocks_[i >> kBits][i & kMask]; }
    const T& operator[](std::uint32_t i) const { return blocks_[i >> kBits][i & kMask]; }
    void push_back(const T& entry) {
        if ((size_ & kMask) == 0)
            blocks_.push_back(static_cast<T*>(arena_.allocate(sizeof(T) * (kMask + 1), alignof(T))));
        new (&(*this)[size_]) T(entry);
        ++size_;
    }

private:
    static constexpr std::uint32_t kBits = 12;
    static constexpr std::uint32_t kMask = (1u << kBits) - 1;

    Arena& arena_;
    std::vector<T*> blocks_;
    std::uint32_t size_ = 0;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether the UTF-8 `utf8` spells `name`, where it is longer than `name`
// in UTF-16 units: only a name with a character beyond ASCII can.
__attribute__((noinline)) bool equalsLonger(std::string_view utf8, const QString& name) {
    if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() >= 0x80; }))
        return false;
    const QByteArray bytes = name.toUtf8();
    return std::string_view(bytes.constData(), std::size_t(bytes.size())) == utf8;
}

// Whether the UTF-8 `utf8` spells `name`, without converting either when
// `name` is ASCII.
inline bool equals(std::string_view utf8, const QString& name) {
    const QChar* chars = name.constData();
    const std::size_t size = std::size_t(name.size());
    // UTF-8 takes at least a byte a UTF-16 unit, and an ASCII first
    // character is its own byte.
    if (utf8.size() < size)
        return false;
    if (size > 0 && chars[0].unicode() < 0x80 && uchar(utf8[0]) != chars[0].unicode())
        return false;
    if (size != utf8.size())
        return equalsLonger(utf8, name);
    for (std::size_t i = 0; i < size; ++i) {
        // Beyond ASCII, equal sizes mean different texts.
        if (chars[i].unicode() >= 0x80 || chars[i].unicode() != uchar(utf8[i]))
            return false;
    }
    return true;
}

bool isAscii(const QString& text) {
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80; });
}

// The ASCII `text` into `to`, as it is, without a conversion.
void copyAscii(const QString& text, char* to) {
    const QChar* chars = text.constData();
    for (int i = 0; i < text.size(); ++i)
        to[i] = char(chars[i].unicode());
}

void appendUtf8(std::string& out, const QString& text) {
    if (!isAscii(text)) {
        out += text.toStdString();
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + std::size_t(text.size()));
    copyAscii(text, &out[at]);
}

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), int(text.size()));
}

// The decimal integer in `text` as QString::toLongLong reads it.
bool parseInteger(std::string_view text, long long& value) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    unsigned long long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const unsigned digit = unsigned(c - '0');
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    const unsigned long long limit = std::numeric_limits<long long>::max();
    if (magnitude > limit + (negative ? 1 : 0))
        return false;
    value = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
    return true;
}

void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The text of well-formed XML `raw` with its references replaced and, in
// an attribute value, its white space normalized.
std::string decode(std::string_view raw, bool attribute) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r') {
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
            out += attribute ? ' ' : '\n';
        } else if (attribute && (c == '\n' || c == '\t')) {
            out += ' ';
        } else if (c != '&') {
            out += c;
        } else {
            const std::size_t end = raw.find(';', i);
            const std::string_view name = raw.substr(i + 1, end - i - 1);
            i = end;
            if (name == "lt")
                out += '<';
            else if (name == "gt")
                out += '>';
            else if (name == "amp")
                out += '&';
            else if (name == "apos")
                out += '\'';
            else if (name == "quot")
                out += '"';
            else if (name.size() > 1 && name[0] == '#')
                appendUtf8(out, name[1] == 'x' ? unsigned(std::stoul(std::string(name.substr(2)), nullptr, 16))
                                               : unsigned(std::stoul(std::string(name.substr(1)), nullptr, 10)));
        }
    }
    return out;
}

bool needsDecoding(std::string_view raw) {
    for (char c : raw) {
        if (c == '&' || c == '\n' || c == '\r' || c == '\t')
            return true;
    }
    return false;
}

// Whether an attribute value may hold `c` as it is.
inline bool plain(char c) {
    return c != '&' && c != '<' && c != '>' && c != '"' && c != '\n' && c != '\r' && c != '\t';
}

// What an attribute value may not hold as it is, and the reference that
// stands for it; empty for a character that stands as it is.
std::string_view referenceFor(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        case '\n': return "&#xa;";
        case '\r': return "&#xd;";
        case '\t': return "&#x9;";
        default: return {};
    }
}

// Counts the bytes that writing a document puts, to size its buffer once.
class Measure {
public:
    void put(std::string_view text) { size_ += text.size(); }
    void put(char) { ++size_; }
    void fill(std::size_t count, char) { size_ += count; }
    void putEscaped(std::string_view value) {
        size_ += value.size();
        for (char c : value) {
            if (!plain(c))
                size_ += referenceFor(c).size() - 1;
        }
    }
    std::size_t size() const { return size_; }

private:
    std::size_t size_ = 0;
};

// The bytes written, into a buffer of the size measured, held in huge pages
// where it is large.
class Sink {
public:
    explicit Sink(std::size_t size) {
        if (size > std::size_t(std::numeric_limits<int>::max()))
            throw std::length_error(
                "The project can not be read: brought up to date from the older version it was saved in, it "
                "would be larger than 2 GB, more than a project can hold");
        out_.resize(int(size));
        at_ = out_.data();
        adviseHugePages(at_, size);
    }
    void put(std::string_view text) {
        // An empty text may have no bytes at all to copy from.
        if (text.empty())
            return;
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }
    void put(char c) { *at_++ = c; }
    void fill(std::size_t count, char c) {
        std::memset(at_, c, count);
        at_ += count;
    }
    void putEscaped(std::string_view value) {
        if (std::all_of(value.begin(), value.end(), plain)) {
            put(value);
            return;
        }
        std::size_t from = 0;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string_view reference = referenceFor(value[i]);
            if (reference.empty())
                continue;
            put(value.substr(from, i - from));
            put(reference);
            from = i + 1;
        }
        put(value.substr(from));
    }
    QByteArray take() {
        DCHECK_EQ(at_, out_.constData() + out_.size());
        return std::move(out_);
    }

private:
    QByteArray out_;
    char* at_ = nullptr;
};

const std::string_view kRootObject = "RootObject";
const std::string_view kBaseOfObject = "BaseOfObject";
const std::string_view kType = "type";
const std::string_view kObjectId = "objectId";
const std::string_view kArchive = "Archive";

}  // namespace

using TypeIndex = std::map<std::string, std::vector<std::uint32_t>, std::less<>>;

struct DocumentData {
    QByteArray source;
    Arena arena;
    BlockTable<Node> nodes{arena};
    BlockTable<Attr> attrs{arena};
    std::unordered_map<const QChar*, Str> literals;
    // The start tag that createElement is making.
    std::string tag;
    std::uint32_t order = 0;
    // Root objects, and the base parts of objects, by the "type" they were
    // given; entries whose type or name changed since are dropped when next
    // asked for.
    mutable TypeIndex byType;
    mutable TypeIndex basesByType;
    mutable long long maxId = 1;
    mutable bool maxStale = false;
    mutable std::uint32_t predeclarations = kNone;
    mutable std::vector<std::uint32_t> archives;
    mutable bool archivesStale = true;

    DocumentData() {
        Node document;
        document.kind = Kind::Document;
        nodes.push_back(document);
    }

    Str store(std::string_view text) {
        if (text.empty())
            return {};
        char* at = reserve(text.size());
        std::memcpy(at, text.data(), text.size());
        return {at, std::uint32_t(text.size())};
    }

    // A literal's text is stored once: its data neither changes nor goes,
    // and literals are most of what the steps write.
    Str store(const QString& text) {
        if (!const_cast<QString&>(text).data_ptr()->ref.isStatic())
            return storeCopy(text);
        const auto found = literals.find(text.constData());
        if (found != literals.end())
            return found->second;
        const Str stored = storeCopy(text);
        literals.emplace(text.constData(), stored);
        return stored;
    }

    Str storeCopy(const QString& text) {
        if (text.isEmpty() || !isAscii(text)) {
            const QByteArray bytes = text.toUtf8();
            return store(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        }
        char* at = reserve(std::size_t(text.size()));
        copyAscii(text, at);
        return {at, std::uint32_t(text.size())};
    }

    // Room for `size` bytes of text in the arena.
    char* reserve(std::size_t size) {
        return static_cast<char*>(arena.allocate(size, 1));
    }

    std::uint32_t newNode(Kind kind, Str name) {
        if (name.view() == kArchive)
            archivesStale = true;
        Node node;
        node.kind = kind;
        node.name = name;
        node.order = ++order;
        node.attrBegin = std::uint32_t(attrs.size());
        nodes.push_back(node);
        return std::uint32_t(nodes.size() - 1);
    }

    // Calls `visit` on the attributes in the start tag of `n`, as
    // XmlScanner::forEachAttribute does.
    template <class Visit>
    static void forTagAttributes(const Node& n, Visit&& visit) {
        const char* at = n.name.data + n.name.size;
        Serialize::XmlScanner::forEachAttribute(at, at + n.attrBegin, visit);
    }

    // Calls `visit` with the name and value of each attribute of `node`, in
    // order, until it gives false.
    template <class Visit>
    void forAttributes(std::uint32_t node, Visit&& visit) const {
        const Node& n = nodes[node];
        if (n.inTag) {
            forTagAttributes(n, visit);
            return;
        }
        for (std::uint32_t i = n.attrBegin; i < n.attrBegin + n.attrCount; ++i) {
            if (!visit(attrs[i].name.view(), attrs[i].value.view()))
                return;
        }
    }

    // The value of the first attribute whose name `matches` accepts.
    template <class Matches>
    std::optional<std::string_view> findAttr(std::uint32_t node, Matches&& matches) const {
        std::optional<std::string_view> found;
        if (nodes[node].attrCount == 0)
            return found;
        forAttributes(node, [&](std::string_view name, std::string_view value) {
            if (!matches(name))
                return true;
            found = value;
            return false;
        });
        return found;
    }

    std::optional<std::string_view> findAttr(std::uint32_t node, std::string_view name) const {
        return findAttr(node, [name](std::string_view given) { return given == name; });
    }

    std::optional<std::string_view> findAttr(std::uint32_t node, const QString& name) const {
        return findAttr(node, [&name](std::string_view given) { return equals(given, name); });
    }

    // Moves the attributes of `node` from its start tag to the end of the
    // table, their values with references replaced.
    void intoTable(std::uint32_t node) {
        Node& n = nodes[node];
        if (!n.inTag)
            return;
        const std::uint32_t begin = attrs.size();
        forTagAttributes(n, [this](std::string_view name, std::string_view raw) {
            const Str value =
                needsDecoding(raw) ? store(decode(raw, true)) : Str{raw.data(), std::uint32_t(raw.size())};
            attrs.push_back({{name.data(), std::uint32_t(name.size())}, value});
            return true;
        });
        n.attrBegin = begin;
        n.inTag = false;
    }

    // The attribute `name` of `node` in the table, to change.
    Attr* tableAttr(std::uint32_t node, const QString& name) {
        intoTable(node);
        Node& n = nodes[node];
        for (std::uint32_t i = n.attrBegin; i < n.attrBegin + n.attrCount; ++i) {
            if (equals(attrs[i].name.view(), name))
                return &attrs[i];
        }
        return nullptr;
    }

    bool attached(std::uint32_t node) const {
        while (node != 0 && node != kNone)
            node = nodes[node].parent;
        return node == 0;
    }

    bool isNamed(std::uint32_t node, std::string_view name) const {
        return nodes[node].kind == Kind::Element && nodes[node].name.view() == name;
    }

    void noteType(std::uint32_t node) { noteType(node, findAttr(node, kType)); }

    // Notes `node` under `type`, its "type" attribute, when it is an object
    // or a base part.
    void noteType(std::uint32_t node, std::optional<std::string_view> type) {
        TypeIndex* index = isNamed(node, kRootObject) ? &byType : isNamed(node, kBaseOfObject) ? &basesByType : nullptr;
        if (!index || !type)
            return;
        const std::string_view value = *type;
        auto found = index->find(value);
        if (found == index->end())
            found = index->emplace(std::string(value), std::vector<std::uint32_t>()).first;
        found->second.push_back(node);
    }

    // The attached elements `name` that `index` holds under one of `types`,
    // or under any for none, by their order.
    std::vector<std::uint32_t> typed(TypeIndex& index, std::string_view name,
                                     const std::vector<std::string_view>& types) const;

    // The id in `text`, 0 when it is none.
    long long noteId(std::string_view text) {
        long long id = 0;
        if (!parseInteger(text, id))
            return 0;
        maxId = std::max(maxId, id);
        return id;
    }

    // Calls `visit` on `root` and every node below it, without recursion;
    // a `visit` that gives a bool stops the walk by giving false.
    template <class Visit>
    void walk(std::uint32_t root, Visit&& visit) const {
        std::uint32_t node = root;
        while (true) {
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, std::uint32_t>, bool>) {
                if (!visit(node))
                    return;
            } else {
                visit(node);
            }
            if (nodes[node].first != kNone) {
                node = nodes[node].first;
                continue;
            }
            while (node != root && nodes[node].next == kNone)
                node = nodes[node].parent;
            if (node == root)
                return;
            node = nodes[node].next;
        }
    }

    void idsAdded(std::uint32_t root) {
        walk(root, [this](std::uint32_t node) {
            if (const std::optional<std::string_view> id = findAttr(node, kObjectId))
                noteId(*id);
        });
    }

    void idsRemoved(std::uint32_t root) {
        if (maxStale)
            return;
        walk(root, [this](std::uint32_t node) {
            long long id = 0;
            const std::optional<std::string_view> attr = findAttr(node, kObjectId);
            if (attr && parseInteger(*attr, id) && id >= maxId)
                maxStale = true;
        });
    }

    std::uint32_t lastChild(std::uint32_t node) const {
        const std::uint32_t first = nodes[node].first;
        return first == kNone ? kNone : nodes[first].prev;
    }

    std::uint32_t previousSibling(std::uint32_t node) const {
        const Node& n = nodes[node];
        return n.parent == kNone || nodes[n.parent].first == node ? kNone : n.prev;
    }

    void unlink(std::uint32_t node) {
        Node& n = nodes[node];
        if (n.parent == kNone)
            return;
        Node& parent = nodes[n.parent];
        if (parent.first == node)
            parent.first = n.next;
        else
            nodes[n.prev].next = n.next;
        // The one before, or the last child when this was the first, comes
        // before the next; without a next the one before is the last.
        if (n.next != kNone)
            nodes[n.next].prev = n.prev;
        else if (parent.first != kNone)
            nodes[parent.first].prev = n.prev;
        n.parent = n.prev = n.next = kNone;
    }

    void link(std::uint32_t parent, std::uint32_t node, std::uint32_t before) {
        Node& n = nodes[node];
        Node& p = nodes[parent];
        n.parent = parent;
        n.next = before;
        if (p.first == kNone) {
            p.first = node;
            n.prev = node;
        } else if (before == kNone) {
            Node& first = nodes[p.first];
            n.prev = first.prev;
            nodes[first.prev].next = node;
            first.prev = node;
        } else {
            n.prev = nodes[before].prev;
            if (before == p.first)
                p.first = node;
            else
                nodes[n.prev].next = node;
            nodes[before].prev = node;
        }
    }

    // Takes `node` from where it is, with the bookkeeping of the ids it
    // takes out of the document or brings into it.
    void move(std::uint32_t node, std::uint32_t parent, std::uint32_t before) {
        const bool was = attached(node);
        unlink(node);
        link(parent, node, before);
        const bool is = attached(node);
        if (was && !is)
            idsRemoved(node);
        else if (!was && is)
            idsAdded(node);
    }

    bool isAncestorOrSelf(std::uint32_t node, std::uint32_t of) const {
        for (std::uint32_t at = of; at != kNone; at = nodes[at].parent) {
            if (at == node)
                return true;
        }
        return false;
    }

    std::uint32_t sibling(std::uint32_t node, bool forward, const QString& name) const {
        while (node != kNone) {
            const Node& n = nodes[node];
            if (n.kind == Kind::Element && (name.isEmpty() || equals(n.name.view(), name)))
                return node;
            node = forward ? n.next : previousSibling(node);
        }
        return kNone;
    }

    void setAttribute(std::uint32_t node, const QString& name, const Str& stored);
    void parse();
    [[noreturn]] void refuse(std::size_t offset, const std::string& problem) const {
        const std::string_view document(source.constData(), std::size_t(source.size()));
        throw Serialize::ArchiveError("The archive cannot be read: " + problem,
                                      Serialize::XmlScanner::positionOf(document, offset));
    }
    template <class Out>
    void write(Out& out, int indent) const;
};

void DocumentData::parse() {
    const char* s = source.constData();
    const std::size_t size = std::size_t(source.size());
    std::vector<std::uint32_t> open{0};
    const auto endOf = [&](std::size_t from, const char* marker) {
        const char* found = static_cast<const char*>(memmem(s + from, size - from, marker, std::strlen(marker)));
        return found ? std::size_t(found - s) + std::strlen(marker) : size;
    };
    const auto add = [&](Kind kind, std::size_t from, std::size_t to) {
        const std::uint32_t node = newNode(kind, {s + from, std::uint32_t(to - from)});
        link(open.back(), node, kNone);
        return node;
    };
    // A byte order mark is not written back.
    std::size_t i = size >= 3 && std::memcmp(s, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    while (i < size) {
        if (s[i] != '<') {
            const char* found = static_cast<const char*>(std::memchr(s + i, '<', size - i));
            const std::size_t end = found ? std::size_t(found - s) : size;
            if (!std::all_of(s + i, s + end, isSpace))
                add(Kind::Text, i, end);
            i = end;
            continue;
        }
        const char next = i + 1 < size ? s[i + 1] : '\0';
        if (next == '/') {
            i = std::size_t(static_cast<const char*>(std::memchr(s + i, '>', size - i)) - s) + 1;
            open.pop_back();
            continue;
        }
        if (next == '?' || next == '!') {
            const char* marker = next == '?' ? "?>" : (std::strncmp(s + i, "<!--", 4) == 0 ? "-->" : "]]>");
            const std::size_t end = endOf(i + 2, marker);
            add(Kind::Raw, i, end);
            i = end;
            continue;
        }
        if (open.size() > Document::kMaxDepth)
            refuse(i, "its elements nest more than " + std::to_string(Document::kMaxDepth) + " levels deep");
        std::size_t j = i + 1;
        while (!isSpace(s[j]) && s[j] != '>' && s[j] != '/')
            ++j;
        const std::uint32_t node = add(Kind::Element, i + 1, j);
        Node& element = nodes[node];
        element.inTag = true;
        bool decoded = false;
        // Each attribute one space after the one before, in double quotes,
        // with nothing to replace by a reference when written.
        bool verbatim = true;
        const char* written = s + j;
        std::optional<std::string_view> id;
        std::optional<std::string_view> type;
        const char* tagEnd = Serialize::XmlScanner::forEachAttribute(s + j, s + size, [&](std::string_view name,
                                                                                           std::string_view raw) {
            ++element.attrCount;
            const char* after = name.data() + name.size();
            verbatim = verbatim && name.data() == written + 1 && *written == ' ' && after[0] == '=' && after[1] == '"';
            for (char c : raw) {
                const bool reference = c == '&' || c == '\n' || c == '\r' || c == '\t';
                decoded = decoded || reference;
                verbatim = verbatim && !reference && c != '>';
            }
            written = raw.data() + raw.size() + 1;
            if (name == kObjectId)
                id = raw;
            else if (name == kType)
                type = raw;
            return true;
        });
        element.attrBegin = std::uint32_t(tagEnd - (s + j));
        element.verbatim = verbatim && tagEnd == written;
        j = std::size_t(tagEnd - s);
        // Values with references are replaced once, into the table.
        if (decoded) {
            intoTable(node);
            id = findAttr(node, kObjectId);
            type = findAttr(node, kType);
        }
        if (id && noteId(*id) > Document::kMaxObjectId)
            refuse(i, "the object id " + std::string(*id) +
                          " leaves no room for the objects that bringing it up to date adds");
        noteType(node, type);
        if (s[j] == '/') {
            i = j + 2;
        } else {
            open.push_back(node);
            i = j + 1;
        }
    }
}

template <class Out>
void DocumentData::write(Out& out, int indent) const {
    std::uint32_t node = nodes[0].first;
    int depth = 0;
    // A negative indent writes everything on one line.
    const std::string_view newline = indent < 0 ? "" : "\n";
    const auto pad = [&] { out.fill(std::size_t(std::max(0, depth * indent)), ' '); };
    while (node != kNone) {
        const Node& n = nodes[node];
        pad();
        if (n.kind != Kind::Element) {
            out.put(n.name.view());
            out.put(newline);
        } else {
            out.put('<');
            out.put(n.name.view());
            if (n.inTag && n.verbatim) {
                out.put(std::string_view(n.name.data + n.name.size, n.attrBegin));
            } else {
                forAttributes(node, [&out](std::string_view name, std::string_view value) {
                    out.put(' ');
                    out.put(name);
                    out.put("=\"");
                    out.putEscaped(value);
                    out.put('"');
                    return true;
                });
            }
            const bool onlyText =
                n.first != kNone && nodes[n.first].next == kNone && nodes[n.first].kind == Kind::Text;
            if (n.first == kNone) {
                out.put("/>");
                out.put(newline);
            } else if (onlyText) {
                out.put('>');
                out.put(nodes[n.first].name.view());
                out.put("</");
                out.put(n.name.view());
                out.put('>');
                out.put(newline);
            } else {
                out.put('>');
                out.put(newline);
                node = n.first;
                ++depth;
                continue;
            }
        }
        while (node != kNone && nodes[node].next == kNone) {
            node = nodes[node].parent;
            if (node == 0 || node == kNone)
                return;
            --depth;
            pad();
            out.put("</");
            out.put(nodes[node].name.view());
            out.put('>');
            out.put(newline);
        }
        node = nodes[node].next;
    }
}

// Element

QString Element::tagName() const {
    return toQString(name());
}

bool Element::hasTagName(const QString& name) const {
    return data_ && data_->nodes[node_].kind == Kind::Element && equals(data_->nodes[node_].name.view(), name);
}

std::string_view Element::name() const {
    return data_ && data_->nodes[node_].kind == Kind::Element ? data_->nodes[node_].name.view() : std::string_view();
}

void Element::setTagName(const QString& name) {
    if (!data_ || data_->nodes[node_].kind != Kind::Element)
        return;
    // The attributes in the tag follow the old name.
    data_->intoTable(node_);
    data_->nodes[node_].name = data_->store(name);
    if (equals(kArchive, name))
        data_->archivesStale = true;
    data_->noteType(node_);
}

QString Element::attribute(const QString& name, const QString& fallback) const {
    if (!data_)
        return fallback;
    const std::optional<std::string_view> attr = data_->findAttr(node_, name);
    return attr ? toQString(*attr) : fallback;
}

std::string_view Element::attributeUtf8(const QString& name) const {
    const std::optional<std::string_view> attr = data_ ? data_->findAttr(node_, name) : std::nullopt;
    return attr ? *attr : std::string_view();
}

long long Element::intAttribute(const QString& name, long long fallback) const {
    const std::optional<std::string_view> attr = data_ ? data_->findAttr(node_, name) : std::nullopt;
    long long value = 0;
    return attr && parseInteger(*attr, value) ? value : fallback;
}

bool Element::hasAttribute(const QString& name) const {
    return data_ && data_->findAttr(node_, name).has_value();
}

void Element::setAttribute(const QString& name, const QString& value) {
    if (data_ && data_->nodes[node_].kind == Kind::Element)
        data_->setAttribute(node_, name, data_->store(value));
}

void Element::setAttribute(const QString& name, long long value) {
    if (!data_ || data_->nodes[node_].kind != Kind::Element)
        return;
    char digits[24];
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), value);
    data_->setAttribute(node_, name, data_->store(std::string_view(digits, std::size_t(written.ptr - digits))));
}

void DocumentData::setAttribute(std::uint32_t node, const QString& name, const Str& stored) {
    if (Attr* attr = tableAttr(node, name)) {
        attr->value = stored;
    } else {
        Node& n = nodes[node];
        // The element's attributes stay together at the end of the table.
        if (n.attrBegin + n.attrCount != attrs.size()) {
            const std::uint32_t begin = std::uint32_t(attrs.size());
            for (std::uint32_t a = n.attrBegin; a < n.attrBegin + n.attrCount; ++a) {
                const Attr copy = attrs[a];
                attrs.push_back(copy);
            }
            n.attrBegin = begin;
        }
        if (n.attrCount == kMaxAttributes)
            throw std::length_error("An archive element can hold no more than " + std::to_string(kMaxAttributes) +
                                    " attributes");
        attrs.push_back({store(name), stored});
        ++n.attrCount;
    }
    if (equals(kType, name))
        noteType(node);
    else if (equals(kObjectId, name) && attached(node))
        noteId(stored.view());
}

void Element::removeAttribute(const QString& name) {
    if (!data_ || !data_->findAttr(node_, name))
        return;
    Attr* attr = data_->tableAttr(node_, name);
    Node& n = data_->nodes[node_];
    const std::uint32_t end = n.attrBegin + n.attrCount;
    std::uint32_t at = n.attrBegin;
    while (&data_->attrs[at] != attr)
        ++at;
    for (; at + 1 < end; ++at)
        data_->attrs[at] = data_->attrs[at + 1];
    --n.attrCount;
}

QVector<Element> Element::descendants(const QString& name) const {
    QVector<Element> found;
    forDescendants(name, [&found](const Element& element) {
        found.push_back(element);
        return true;
    });
    return found;
}

Element Element::firstDescendant(const QString& name) const {
    Element found;
    forDescendants(name, [&found](const Element& element) {
        found = element;
        return false;
    });
    return found;
}

template <class Visit>
void Element::forDescendants(const QString& name, Visit&& visit) const {
    if (!data_)
        return;
    const QByteArray utf8 = name.toUtf8();
    const std::string_view wanted(utf8.constData(), std::size_t(utf8.size()));
    const DocumentData& d = *data_;
    d.walk(node_, [&](std::uint32_t node) {
        const Node& n = d.nodes[node];
        if (node == node_ || n.kind != Kind::Element || n.name.view() != wanted)
            return true;
        return visit(Element(data_, node));
    });
}

std::vector<std::pair<QString, QString>> Element::attributes() const {
    std::vector<std::pair<QString, QString>> found;
    if (!data_)
        return found;
    data_->forAttributes(node_, [&found](std::string_view name, std::string_view value) {
        found.emplace_back(toQString(name), toQString(value));
        return true;
    });
    return found;
}

QString Element::text() const {
    QString text;
    if (!data_)
        return text;
    for (std::uint32_t child = data_->nodes[node_].first; child != kNone; child = data_->nodes[child].next) {
        const Node& n = data_->nodes[child];
        if (n.kind == Kind::Text)
            text += toQString(decode(n.name.view(), false));
    }
    return text;
}

Element Element::firstChildElement(const QString& name) const {
    if (!data_)
        return {};
    const std::uint32_t found = data_->sibling(data_->nodes[node_].first, true, name);
    return found == kNone ? Element() : Element(data_, found);
}

Element Element::lastChildElement(const QString& name) const {
    if (!data_)
        return {};
    const std::uint32_t found = data_->sibling(data_->lastChild(node_), false, name);
    return found == kNone ? Element() : Element(data_, found);
}

Element Element::nextSiblingElement(const QString& name) const {
    if (!data_)
        return {};
    const std::uint32_t found = data_->sibling(data_->nodes[node_].next, true, name);
    return found == kNone ? Element() : Element(data_, found);
}

Element Element::previousSiblingElement(const QString& name) const {
    if (!data_)
        return {};
    const std::uint32_t found = data_->sibling(data_->previousSibling(node_), false, name);
    return found == kNone ? Element() : Element(data_, found);
}

Element Element::parentNode() const {
    if (!data_ || data_->nodes[node_].parent == kNone)
        return {};
    return Element(data_, data_->nodes[node_].parent);
}

Element Element::appendChild(const Element& child) {
    if (!data_ || child.data_ != data_ || data_->isAncestorOrSelf(child.node_, node_))
        return {};
    data_->move(child.node_, node_, kNone);
    data_->nodes[child.node_].order = ++data_->order;
    return child;
}

Element Element::removeChild(const Element& child) {
    if (!data_ || child.data_ != data_ || data_->nodes[child.node_].parent != node_)
        return {};
    const bool was = data_->attached(node_);
    data_->unlink(child.node_);
    if (was)
        data_->idsRemoved(child.node_);
    return child;
}

Element Element::replaceChild(const Element& newChild, const Element& oldChild) {
    if (!data_ || newChild.data_ != data_ || oldChild.data_ != data_ || newChild == oldChild ||
        data_->nodes[oldChild.node_].parent != node_ || data_->isAncestorOrSelf(newChild.node_, node_))
        return {};
    data_->move(newChild.node_, node_, oldChild.node_);
    data_->nodes[newChild.node_].order = data_->nodes[oldChild.node_].order;
    removeChild(oldChild);
    return oldChild;
}

// Document

Document::Document() : data_(std::make_unique<DocumentData>()) {}

Document::Document(Document&&) noexcept = default;

Document& Document::operator=(Document&&) noexcept = default;

Document::~Document() = default;

Document Document::parse(const QByteArray& xml) {
    try {
        // Scans what the archive reader would refuse: bytes that are not
        // well-formed and document type declarations.
        struct Silent : Serialize::XmlScanner::Handler {
            void startElement(std::string_view, std::uint32_t) override {}
            void endElement() override {}
        } handler;
        Serialize::XmlScanner::scan(std::string_view(xml.constData(), std::size_t(xml.size())),
                                    Serialize::ParserQDS::kMaxAttributes, handler);
        Document document;
        document.data_->source = xml;
        document.data_->parse();
        return document;
    } catch (const Serialize::ArchiveError& error) {
        LOG(ERROR) << "Can not parse document XML: " << error.what();
        LOG(ERROR) << "Error on line: " << error.position().line << ", column: " << error.position().column;
        throw;
    }
}

QByteArray Document::toByteArray(int indent) const {
    const DocumentData& d = *data_;
    Measure size;
    d.write(size, indent);
    Sink out(size.size());
    d.write(out, indent);
    return out.take();
}

QString Document::toString(int indent) const {
    return QString::fromUtf8(toByteArray(indent));
}

Element Document::node() const {
    return Element(data_.get(), 0);
}

Element Document::documentElement() const {
    return node().firstChildElement();
}

Element Document::createElement(const QString& name) {
    return Element(data_.get(), data_->newNode(Kind::Element, data_->store(name)));
}

Element Document::createElement(const QString& name, std::initializer_list<std::pair<QString, QString>> attributes) {
    const auto oneByOne = [&] {
        Element element = createElement(name);
        for (const auto& [attribute, value] : attributes)
            element.setAttribute(attribute, value);
        return element;
    };
    if (attributes.size() > kMaxAttributes)
        return oneByOne();
    DocumentData& d = *data_;
    std::string& tag = d.tag;
    tag.clear();
    appendUtf8(tag, name);
    const std::size_t nameSize = tag.size();
    for (const auto& [attribute, value] : attributes) {
        tag += ' ';
        appendUtf8(tag, attribute);
        tag += "=\"";
        const std::size_t from = tag.size();
        appendUtf8(tag, value);
        // A value that would be written with references takes the table.
        if (!std::all_of(tag.begin() + std::ptrdiff_t(from), tag.end(), plain))
            return oneByOne();
        tag += '"';
    }
    tag += '>';
    const Str text = d.store(std::string_view(tag));
    const std::uint32_t node = d.newNode(Kind::Element, {text.data, std::uint32_t(nameSize)});
    Node& n = d.nodes[node];
    n.inTag = true;
    n.verbatim = true;
    n.attrCount = std::uint8_t(attributes.size());
    n.attrBegin = std::uint32_t(tag.size() - 1 - nameSize);
    d.noteType(node);
    return Element(data_.get(), node);
}

std::vector<std::uint32_t> DocumentData::typed(TypeIndex& index, std::string_view name,
                                                const std::vector<std::string_view>& types) const {
    std::vector<std::uint32_t> found;
    const auto collect = [&](const std::string& type, std::vector<std::uint32_t>& list) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](std::uint32_t node) {
                                      const std::optional<std::string_view> attr =
                                          isNamed(node, name) ? findAttr(node, kType) : std::nullopt;
                                      return !attr || *attr != type;
                                  }),
                   list.end());
        for (std::uint32_t node : list) {
            if (attached(node))
                found.push_back(node);
        }
    };
    if (types.size() == 0) {
        for (auto& [type, list] : index)
            collect(type, list);
    } else {
        for (std::string_view type : types) {
            const auto list = index.find(type);
            if (list != index.end())
                collect(list->first, list->second);
        }
    }
    std::sort(found.begin(), found.end(),
              [&](std::uint32_t a, std::uint32_t b) { return nodes[a].order < nodes[b].order; });
    return found;
}

QVector<Element> Document::elements(const std::vector<std::uint32_t>& nodes) const {
    QVector<Element> elements;
    elements.reserve(int(nodes.size()));
    for (std::uint32_t node : nodes)
        elements.push_back(Element(data_.get(), node));
    return elements;
}

QVector<Element> Document::objects(const std::vector<std::string_view>& types) const {
    return elements(data_->typed(data_->byType, kRootObject, types));
}

QVector<Element> Document::baseParts(const std::vector<std::string_view>& types) const {
    return elements(data_->typed(data_->basesByType, kBaseOfObject, types));
}

QVector<Element> Document::objectsOfType(const QString& type) const {
    const QByteArray bytes = type.toUtf8();
    return objects({std::string_view(bytes.constData(), std::size_t(bytes.size()))});
}

QVector<Element> Document::archives() const {
    DocumentData& d = *data_;
    if (d.archivesStale) {
        d.archives.clear();
        d.walk(0, [&](std::uint32_t node) {
            if (d.nodes[node].kind == Kind::Element && d.nodes[node].name.view() == kArchive)
                d.archives.push_back(node);
        });
        d.archivesStale = false;
    }
    QVector<Element> found;
    for (std::uint32_t node : d.archives) {
        if (d.attached(node) && d.nodes[node].name.view() == kArchive)
            found.push_back(Element(data_.get(), node));
    }
    return found;
}

Element Document::predeclarations() const {
    DocumentData& d = *data_;
    if (d.predeclarations != kNone && d.attached(d.predeclarations))
        return Element(data_.get(), d.predeclarations);
    d.predeclarations = kNone;
    const QVector<Element> predeclarators = objects({"Predeclarator"});
    if (predeclarators.isEmpty())
        return {};
    std::uint32_t found = kNone;
    d.walk(predeclarators.back().node_, [&](std::uint32_t node) {
        if (found == kNone && d.nodes[node].kind == Kind::Element && d.nodes[node].name.view() == "predeclarations")
            found = node;
    });
    d.predeclarations = found;
    return found == kNone ? Element() : Element(data_.get(), found);
}

long long Document::maxObjectId() const {
    DocumentData& d = *data_;
    if (d.maxStale) {
        d.maxId = 1;
        d.walk(0, [&](std::uint32_t node) {
            if (const std::optional<std::string_view> id = d.findAttr(node, kObjectId))
                d.noteId(*id);
        });
        d.maxStale = false;
    }
    return d.maxId;
}

}  // namespace Archive
