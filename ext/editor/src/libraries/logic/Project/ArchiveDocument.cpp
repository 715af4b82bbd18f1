#include "logic/Project/ArchiveDocument.h"

#include "logic/Project/Arena.h"
#include "logic/Project/HugePages.h"

#include <interface/Serialize/ArchiveError.h>
#include <interface/Serialize/ParserQDS.h>
#include <interface/Serialize/XmlScanner.h>
#include <interface/Serialize/XmlText.h>

#include <glog/logging.h>

#include <algorithm>
#include <array>
#include <cctype>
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
    // An element's markOf(name): most names of one length that differ are
    // told apart by it, without reading their bytes.
    std::uint8_t nameMark = 0;
    // The attributes are read from the text of the start tag, in the source
    // or made whole with the element, until one changes: most never change,
    // and a table of them would be the most of the document's memory.
    bool inTag : 1;
    // The attributes in the tag are written back as they stand there.
    bool verbatim : 1;

    Node() : inTag(false), verbatim(false) {}
};

// A byte of `name`'s sketch.
constexpr std::uint8_t markOf(std::string_view name) {
    return std::uint8_t(Serialize::XmlText::sketchOf(name));
}

// Whether the element `n` is named `name`, whose mark is `mark`.
inline bool isNamed(const Node& n, std::string_view name, std::uint8_t mark) {
    return n.nameMark == mark && Serialize::XmlText::sameText(n.name.view(), name);
}

struct Attr {
    Str name;
    Str value;  // references replaced
};

static_assert(sizeof(Node) == 40 && sizeof(Attr) == 24);

// A table in blocks of the document's arena, which never move: it grows
// without copying what it holds, and a reference to an entry stays good
// while it grows. Each lane of the arena has blocks of its own.
template <class T>
class BlockTable {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    static constexpr std::uint32_t kBlock = 1u << 12;

    explicit BlockTable(Arena& arena) : arena_(arena) {}
    T& operator[](std::uint32_t i) { return blocks_[i >> kBits][i & kMask]; }
    const T& operator[](std::uint32_t i) const { return blocks_[i >> kBits][i & kMask]; }

    // Room for `count` entries, at most kBlock, that follow each other in
    // the blocks of `lane`; the index of the first.
    std::uint32_t add(std::uint32_t count, std::size_t lane) {
        Cursor& cursor = cursors_[lane];
        if (cursor.end - cursor.next < count) {
            blocks_.push_back(static_cast<T*>(arena_.allocate(sizeof(T) * kBlock, alignof(T), lane)));
            cursor.next = std::uint32_t(blocks_.size() - 1) << kBits;
            cursor.end = cursor.next + kBlock;
        }
        const std::uint32_t at = cursor.next;
        cursor.next += count;
        return at;
    }
    // Whether the next entry added in `lane` goes at `end`.
    bool followsAt(std::uint32_t end, std::size_t lane) const {
        return cursors_[lane].next == end && cursors_[lane].end > end;
    }
    std::uint32_t push_back(const T& entry, std::size_t lane) {
        const std::uint32_t at = add(1, lane);
        new (&(*this)[at]) T(entry);
        return at;
    }

private:
    static constexpr std::uint32_t kBits = 12;
    static constexpr std::uint32_t kMask = kBlock - 1;

    struct Cursor {
        std::uint32_t next = 0;
        std::uint32_t end = 0;
    };

    Arena& arena_;
    std::vector<T*> blocks_;
    Cursor cursors_[Arena::kLanes];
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

// A name in UTF-8: a short ASCII one, most of them, without a conversion
// that allocates.
class Utf8Name {
public:
    explicit Utf8Name(const QString& name) {
        if (std::size_t(name.size()) <= sizeof(ascii_) && isAscii(name)) {
            copyAscii(name, ascii_);
            size_ = std::size_t(name.size());
        } else {
            utf8_ = name.toUtf8();
            size_ = std::size_t(utf8_.size());
        }
    }
    std::string_view view() const { return {utf8_.isNull() ? ascii_ : utf8_.constData(), size_}; }

private:
    char ascii_[64];
    QByteArray utf8_;
    std::size_t size_ = 0;
};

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
    // Below 10^19 no digit can overflow the magnitude: most ids are far
    // shorter.
    constexpr std::size_t kSafeDigits = 19;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        const unsigned digit = unsigned(c - '0');
        if (i >= kSafeDigits && magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / 10)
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

constexpr std::array<bool, 256> plainBytes() {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[std::size_t(c)] = c != '&' && c != '<' && c != '>' && c != '"' && c != '\n' && c != '\r' && c != '\t';
    return table;
}

constexpr std::array<bool, 256> kPlainBytes = plainBytes();

// Whether an attribute value may hold `c` as it is.
inline bool plain(char c) {
    return kPlainBytes[static_cast<unsigned char>(c)];
}

// Whether it may hold every byte of `text` as it is: an inline loop, where
// std::all_of would call `plain` through a pointer at every byte.
inline bool allPlain(std::string_view text) {
    for (char c : text) {
        if (!plain(c))
            return false;
    }
    return true;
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

// When the writing of a document last reads each slab of its arena, counted
// in the nodes it has visited by then, found while it is measured.
class SlabUses {
public:
    SlabUses(const Arena& arena, const QByteArray& source)
        : sourceBegin_(source.constData()), sourceEnd_(source.constData() + source.size()) {
        const std::vector<Arena::Slab>& slabs = arena.slabs();
        for (std::size_t i = 0; i < slabs.size(); ++i) {
            if (slabs[i].begin)
                spans_.push_back({slabs[i].begin, slabs[i].begin + slabs[i].size, i});
        }
        std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
        last_.assign(slabs.size(), 0);
    }

    void visit() { ++visited_; }

    void uses(const void* at) {
        const char* c = static_cast<const char*>(at);
        if (c >= sourceBegin_ && c < sourceEnd_)
            return;
        // The nodes and the texts they name are in slabs of their own: the
        // last two slabs found are kept, the one found last first.
        if (!(c >= cached_[0].begin && c < cached_[0].end)) {
            if (c >= cached_[1].begin && c < cached_[1].end) {
                std::swap(cached_[0], cached_[1]);
            } else {
                auto after = std::upper_bound(spans_.begin(), spans_.end(), c,
                                              [](const char* c, const Span& span) { return c < span.begin; });
                if (after == spans_.begin() || c >= std::prev(after)->end)
                    return;
                cached_[1] = cached_[0];
                cached_[0] = *std::prev(after);
            }
        }
        last_[cached_[0].index] = visited_;
    }

    // The slabs in the order the writing is done with them, each with the
    // count of nodes visited when it is.
    std::vector<std::pair<std::uint64_t, std::size_t>> order() const {
        std::vector<std::pair<std::uint64_t, std::size_t>> order;
        for (const Span& span : spans_)
            order.emplace_back(last_[span.index], span.index);
        std::sort(order.begin(), order.end());
        return order;
    }

private:
    struct Span {
        const char* begin = nullptr;
        const char* end = nullptr;
        std::size_t index = 0;
    };

    const char* sourceBegin_;
    const char* sourceEnd_;
    std::vector<Span> spans_;
    Span cached_[2];
    std::vector<std::uint64_t> last_;
    std::uint64_t visited_ = 0;
};

// Counts the bytes that writing a document puts, to size its buffer once,
// and where it is given them, when the writing reads each slab.
class Measure {
public:
    explicit Measure(SlabUses* uses = nullptr) : uses_(uses) {}
    void visit() {
        if (uses_)
            uses_->visit();
    }
    void uses(const void* at) {
        if (uses_)
            uses_->uses(at);
    }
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
    SlabUses* uses_;
    std::size_t size_ = 0;
};

// Frees the slabs of an arena as the writing passes the last read of each.
class SlabReleases {
public:
    // Frees at once the slabs that the writing does not read at all: what
    // they hold left the document.
    SlabReleases(Arena& arena, std::vector<std::pair<std::uint64_t, std::size_t>> order)
        : arena_(arena), order_(std::move(order)) {
        while (next_ < order_.size() && order_[next_].first == 0)
            arena_.release(order_[next_++].second);
    }

    void visit() {
        ++visited_;
        while (next_ < order_.size() && order_[next_].first < visited_) {
            arena_.release(order_[next_++].second);
        }
    }

private:
    Arena& arena_;
    const std::vector<std::pair<std::uint64_t, std::size_t>> order_;
    std::size_t next_ = 0;
    std::uint64_t visited_ = 0;
};

// The bytes written, into a buffer of the size measured, held in huge pages
// where it is large. With releases, the buffer grows as it fills while the
// document it is written from is freed, instead of the two being held
// whole at once.
class Sink {
public:
    Sink(std::size_t size, SlabReleases* releases = nullptr) : size_(size), releases_(releases) {
        if (size > std::size_t(std::numeric_limits<int>::max()))
            throw std::length_error(
                "The project can not be read: brought up to date from the older version it was saved in, it "
                "would be larger than 2 GB, more than a project can hold");
        growTo(releases ? capacityFor(step()) : size);
    }
    void visit() {
        if (releases_)
            releases_->visit();
    }
    void uses(const void*) {}
    void put(std::string_view text) {
        // An empty text may have no bytes at all to copy from.
        if (text.empty())
            return;
        room(text.size());
        std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
    }
    void put(char c) {
        room(1);
        *at_++ = c;
    }
    void fill(std::size_t count, char c) {
        room(count);
        std::memset(at_, c, count);
        at_ += count;
    }
    void putEscaped(std::string_view value) {
        if (allPlain(value)) {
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
        DCHECK_EQ(at_, out_.constData() + size_);
        DCHECK_EQ(std::size_t(out_.size()), size_);
        return std::move(out_);
    }

private:
    // What the buffer grows by: a little of the whole, so that little of
    // it is held before it is written. Growing by what it holds would move
    // it fewer times, but hold more while much of the document is left.
    std::size_t step() const { return std::max(size_ / 64, std::size_t(256) << 10); }

    // At least `capacity`, at most the whole: a large buffer ends where a
    // huge page does, so that the part it grows by is backed by huge pages
    // as it fills.
    std::size_t capacityFor(std::size_t capacity) const {
        return std::min(size_, size_ >= kHugeBuffer ? inWholeHugePages(capacity) : capacity);
    }

    void room(std::size_t count) {
        if (__builtin_expect(count > std::size_t(end_ - at_), 0))
            grow(count);
    }

    __attribute__((noinline)) void grow(std::size_t count) {
        growTo(capacityFor(std::size_t(end_ - out_.constData()) + std::max(count, step())));
    }

    void growTo(std::size_t capacity) {
        const std::size_t written = at_ ? std::size_t(at_ - out_.constData()) : 0;
        // Exactly as much, moved by the allocator as it grows, without copying
        // where the block has pages of its own.
        out_.reserve(int(capacity));
        out_.resize(int(capacity));
        at_ = out_.data() + written;
        end_ = out_.data() + capacity;
        adviseHugePages(out_.data(), capacity);
    }

    // From this size on, the up to a huge page more that the buffer holds
    // ahead of the writing is little of the whole.
    static constexpr std::size_t kHugeBuffer = 16 * kHugePage;

    const std::size_t size_;
    SlabReleases* releases_;
    QByteArray out_;
    char* at_ = nullptr;
    char* end_ = nullptr;
};

constexpr std::string_view kRootObject = "RootObject";
constexpr std::string_view kBaseOfObject = "BaseOfObject";
constexpr std::string_view kTypeName = "type";
constexpr std::string_view kObjectId = "objectId";
constexpr std::string_view kArchive = "Archive";
constexpr std::string_view kItemName = "Item";
constexpr std::string_view kDataName = "Data";
constexpr std::string_view kValueName = "value";

}  // namespace

// The elements noted under one type, and how many of them were last found
// sorted, unique and still of the type, at which count of type changes.
struct TypeList {
    std::vector<std::uint32_t> nodes;
    std::size_t checked = 0;
    std::uint64_t checkedAt = 0;
};
using TypeIndex = std::map<std::string, TypeList, std::less<>>;

struct DocumentData {
    QByteArray source;
    Arena arena;
    BlockTable<Node> nodes{arena};
    BlockTable<Attr> attrs{arena};
    // Per lane: a literal's text is read where the lane is.
    std::unordered_map<const QChar*, Str> literals[Arena::kLanes];
    // The lane of the arena that what is made and changed takes.
    std::size_t lane = 0;
    // The start tag that createElement is making.
    std::string tag;
    std::uint32_t order = 0;
    // Root objects, and the base parts of objects, by the "type" they were
    // given; entries whose type or name changed since are dropped when next
    // asked for.
    mutable TypeIndex byType;
    mutable TypeIndex basesByType;
    // Changes of names and "type" attributes, which may leave entries of
    // the indexes stale.
    std::uint64_t typeChanges = 0;
    mutable long long maxId = 1;
    mutable bool maxStale = false;
    mutable std::uint32_t predeclarations = kNone;
    // The "Item"s of one array of predeclarations by the "oid" and the
    // "poid" of their "Data", read as each joins the array; those that no
    // object owns, most of them, are not noted by owner.
    std::uint32_t declaredList = kNone;
    std::unordered_multimap<long long, std::uint32_t> declaredById;
    std::unordered_multimap<long long, std::uint32_t> declaredByOwner;
    // The array whose items up to `numberThrough`, the last that removals
    // left, wait to be numbered from 1: removal passes one after another
    // number once, and the writing numbers them as it goes.
    std::uint32_t numberList = kNone;
    std::uint32_t numberThrough = kNone;
    mutable std::vector<std::uint32_t> archives;
    mutable bool archivesStale = true;

    DocumentData() {
        Node document;
        document.kind = Kind::Document;
        nodes.push_back(document, lane);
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
        const auto found = literals[lane].find(text.constData());
        if (found != literals[lane].end())
            return found->second;
        const Str stored = storeCopy(text);
        literals[lane].emplace(text.constData(), stored);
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
        return static_cast<char*>(arena.allocate(size, 1, lane));
    }

    std::uint32_t newNode(Kind kind, Str name) {
        if (Serialize::XmlText::sameText(name.view(), kArchive))
            archivesStale = true;
        Node node;
        node.kind = kind;
        node.name = name;
        if (kind == Kind::Element)
            node.nameMark = markOf(name.view());
        node.order = ++order;
        return nodes.push_back(node, lane);
    }

    // Calls `visit` on the attributes in the start tag of `n`, as
    // XmlScanner::forEachAttribute does.
    template <class Visit>
    static void forTagAttributes(const Node& n, Visit&& visit) {
        const char* at = n.name.data + n.name.size;
        if (!n.verbatim) {
            Serialize::XmlScanner::forEachAttribute(at, at + n.attrBegin, visit);
            return;
        }
        // Each attribute is a space, its name, "=" and its value in double
        // quotes, which holds none: found without looking for white space
        // or the other quote.
        const char* const end = at + n.attrBegin;
        while (at != end) {
            const char* name = at + 1;
            const char* equals = name;
            while (*equals != '=')
                ++equals;
            const char* value = equals + 2;
            const char* quote = value;
            while (*quote != '"')
                ++quote;
            if (!visit(std::string_view(name, std::size_t(equals - name)),
                       std::string_view(value, std::size_t(quote - value))))
                return;
            at = quote + 1;
        }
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
        return findAttr(node, [name](std::string_view given) { return Serialize::XmlText::sameText(given, name); });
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
        const std::uint32_t begin = attrs.add(n.attrCount, lane);
        std::uint32_t at = begin;
        forTagAttributes(n, [this, &at](std::string_view name, std::string_view raw) {
            const Str value =
                needsDecoding(raw) ? store(decode(raw, true)) : Str{raw.data(), std::uint32_t(raw.size())};
            new (&attrs[at++]) Attr{{name.data(), std::uint32_t(name.size())}, value};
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
        const Node& n = nodes[node];
        return n.kind == Kind::Element && Archive::isNamed(n, name, markOf(name));
    }

    void noteType(std::uint32_t node) {
        if (isNamed(node, kRootObject) || isNamed(node, kBaseOfObject))
            noteType(node, findAttr(node, kTypeName));
    }

    // Notes `node` under `type`, its "type" attribute, when it is an object
    // or a base part.
    void noteType(std::uint32_t node, std::optional<std::string_view> type) {
        TypeIndex* index = isNamed(node, kRootObject) ? &byType : isNamed(node, kBaseOfObject) ? &basesByType : nullptr;
        if (!index || !type)
            return;
        const std::string_view value = *type;
        auto found = index->find(value);
        if (found == index->end())
            found = index->emplace(std::string(value), TypeList()).first;
        found->second.nodes.push_back(node);
    }

    // The attached elements `name` that `index` holds under one of `types`,
    // or under any for none, by their order.
    std::vector<std::uint32_t> typed(TypeIndex& index, std::string_view name,
                                     const std::vector<std::string_view>& types) const;

    std::uint32_t childNamed(std::uint32_t node, std::string_view name) const {
        const std::uint8_t mark = markOf(name);
        for (std::uint32_t child = node == kNone ? kNone : nodes[node].first; child != kNone; child = nodes[child].next) {
            const Node& n = nodes[child];
            if (n.kind == Kind::Element && Archive::isNamed(n, name, mark))
                return child;
        }
        return kNone;
    }

    // The "value" of the field `field` of the item's "Data", 0 when there
    // is none, as Archive::childValue reads it.
    long long declared(std::uint32_t item, std::string_view field) const {
        const std::uint32_t node = childNamed(childNamed(item, kDataName), field);
        const std::optional<std::string_view> attr = node == kNone ? std::nullopt : findAttr(node, kValueName);
        long long value = 0;
        return attr && parseInteger(*attr, value) ? value : 0;
    }

    void noteDeclaration(std::uint32_t item) {
        if (!isNamed(item, kItemName))
            return;
        declaredById.emplace(declared(item, "oid"), item);
        if (const long long owner = declared(item, "poid"))
            declaredByOwner.emplace(owner, item);
    }

    void forgetDeclaration(std::uint32_t item) {
        if (!isNamed(item, kItemName))
            return;
        const auto erase = [item](std::unordered_multimap<long long, std::uint32_t>& index, long long key) {
            for (auto [at, end] = index.equal_range(key); at != end; ++at) {
                if (at->second == item) {
                    index.erase(at);
                    return;
                }
            }
        };
        erase(declaredById, declared(item, "oid"));
        erase(declaredByOwner, declared(item, "poid"));
    }

    // Indexes the items of `list` unless they are the ones indexed.
    void indexDeclarations(std::uint32_t list) {
        if (list == declaredList)
            return;
        declaredById.clear();
        declaredByOwner.clear();
        declaredList = list;
        for (std::uint32_t child = nodes[list].first; child != kNone; child = nodes[child].next)
            noteDeclaration(child);
    }

    void dropDeclarations() {
        std::unordered_multimap<long long, std::uint32_t>().swap(declaredById);
        std::unordered_multimap<long long, std::uint32_t>().swap(declaredByOwner);
        declaredList = kNone;
    }

    // The attached items among `items` that are in the indexed list, each
    // once, in their order.
    QVector<Element> declarationsIn(std::vector<std::uint32_t>& items) {
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [this](std::uint32_t item) { return nodes[item].parent != declaredList; }),
                    items.end());
        std::sort(items.begin(), items.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return nodes[a].order < nodes[b].order; });
        items.erase(std::unique(items.begin(), items.end()), items.end());
        QVector<Element> found;
        found.reserve(int(items.size()));
        for (std::uint32_t item : items)
            found.push_back(Element(this, item));
        return found;
    }

    // The items of `list` noted in `index` under one of `keys`.
    std::vector<std::uint32_t> declaredUnder(std::unordered_multimap<long long, std::uint32_t> DocumentData::*index,
                                             std::uint32_t list, const std::set<long long>& keys);

    // Numbers the items up to the last that the removals left from 1,
    // changing only the indexes that differ, in the lane of the
    // predeclarations.
    void numberDeclarations();

    // Before `node` is read or changed: numbers the items when it is one
    // that waits to be numbered.
    void settle(std::uint32_t node) {
        if (__builtin_expect(numberThrough != kNone, 0) && nodes[node].parent == numberList)
            numberDeclarations();
    }

    // Writes the attributes of `item`, the `position`th item of an array
    // that waits to be numbered, as numbering would leave them, when its
    // "index" differs: in place of the first, or after the others. False,
    // having written nothing, when it is the same.
    template <class Out>
    __attribute__((noinline)) bool writeNumbered(Out& out, std::uint32_t item, long long position) const {
        const std::optional<std::string_view> attr = findAttr(item, std::string_view("index"));
        long long current = 0;
        if (attr && parseInteger(*attr, current) && current == position)
            return false;
        char digits[24];
        const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), position);
        writeAttributes(out, item, std::string_view(digits, std::size_t(written.ptr - digits)));
        return true;
    }

    // Writes the attributes of `node` one by one, with `number`, unless it
    // is empty, for its first "index" or after them.
    template <class Out>
    void writeAttributes(Out& out, std::uint32_t node, std::string_view number) const {
        const Node& n = nodes[node];
        if (!n.inTag) {
            for (std::uint32_t a = n.attrBegin; a < n.attrBegin + n.attrCount; ++a)
                out.uses(&attrs[a]);
        }
        forAttributes(node, [&out, &number](std::string_view name, std::string_view value) {
            out.uses(name.data());
            out.uses(value.data());
            if (!number.empty() && name == "index") {
                value = number;
                number = {};
            }
            out.put(' ');
            out.put(name);
            out.put("=\"");
            out.putEscaped(value);
            out.put('"');
            return true;
        });
        if (!number.empty()) {
            out.put(" index=\"");
            out.put(number);
            out.put('"');
        }
    }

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
        const bool leaves = declaredList != kNone && nodes[node].parent == declaredList;
        const bool joins = declaredList != kNone && parent == declaredList;
        // Only items appended leave the others where the removals left them.
        if (numberList != kNone && (nodes[node].parent == numberList || (parent == numberList && before != kNone)))
            numberDeclarations();
        if (leaves)
            forgetDeclaration(node);
        unlink(node);
        link(parent, node, before);
        if (joins)
            noteDeclaration(node);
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

    // A copy of the tree `node`, in nodes of their own, not yet linked.
    std::uint32_t copyTree(std::uint32_t node) {
        Node copy = nodes[node];
        copy.parent = copy.first = copy.next = copy.prev = kNone;
        if (!copy.inTag && copy.attrCount > 0) {
            const std::uint32_t begin = attrs.add(copy.attrCount, lane);
            for (std::uint32_t a = 0; a < copy.attrCount; ++a)
                new (&attrs[begin + a]) Attr(attrs[copy.attrBegin + a]);
            copy.attrBegin = begin;
        }
        const std::uint32_t at = nodes.push_back(copy, lane);
        if (node == numberList)
            numberList = at;
        if (node == numberThrough)
            numberThrough = at;
        for (std::uint32_t child = nodes[node].first; child != kNone; child = nodes[child].next)
            link(at, copyTree(child), kNone);
        return at;
    }

    // The objects that the steps moved behind later ones keep nodes among
    // those written before: the writing could free none of these until it
    // reached the moved objects. They are copied into nodes of their own,
    // which leaves every handle on them stale.
    void separateMoved() {
        for (std::uint32_t top = nodes[0].first; top != kNone; top = nodes[top].next) {
            std::uint32_t highest = 0;
            std::uint32_t child = nodes[top].first;
            while (child != kNone) {
                const std::uint32_t next = nodes[child].next;
                if (child < highest) {
                    link(top, copyTree(child), child);
                    unlink(child);
                } else {
                    highest = child;
                }
                child = next;
            }
        }
    }

    void setAttribute(std::uint32_t node, const QString& name, const Str& stored);
    // Reads the source into the document node as it is checked for what
    // the archive reader would refuse, bytes that are not well-formed and
    // document type declarations among it.
    void parse();
    // New elements from the text `s` that `tags` describes, not yet in the
    // document; each of those outside any element in `outer`.
    void build(const char* s, const std::vector<WrittenTag>& tags, std::vector<std::uint32_t>& outer);
    [[noreturn]] void refuse(std::size_t offset, const std::string& problem) const {
        const std::string_view document(source.constData(), std::size_t(source.size()));
        throw Serialize::ArchiveError("The archive cannot be read: " + problem,
                                      Serialize::XmlScanner::positionOf(document, offset));
    }
    template <class Out>
    void write(Out& out, int indent) const;
};

namespace {

// Builds the nodes of a document from what the scanner reports as it
// checks the source, which is so read once. What the document itself
// refuses, nesting too deep or an id too large, is noted where it first
// stands and refused once the whole source is found well-formed: a fault
// of the bytes anywhere is refused before it, as when they were checked
// before being read.
class DocumentReading final : public Serialize::XmlScanner::Handler {
public:
    explicit DocumentReading(DocumentData& d) : d_(d), open_{0} {}

    void startElement(std::string_view localName, std::uint32_t offset,
                      const Serialize::XmlScanner::Attribute* attributes, int count) override {
        if (problemAt_)
            return;
        if (open_.size() > Document::kMaxDepth) {
            refuseLater(offset, "its elements nest more than " + std::to_string(Document::kMaxDepth) + " levels deep");
            return;
        }
        const char* const name = d_.source.constData() + offset + 1;
        const char* const nameEnd = localName.data() + localName.size();
        const std::uint32_t node = add(Kind::Element, {name, std::size_t(nameEnd - name)});
        if (Serialize::XmlText::sameText(d_.nodes[node].name.view(), kArchive))
            d_.archives.push_back(node);
        std::optional<std::string_view> id;
        std::optional<std::string_view> type;
        // Written back as they stand when each is a space after the one
        // before, its name, "=" and its value in double quotes, which holds
        // nothing that is written with a reference, and the tag ends right
        // after the last.
        bool verbatim = true;
        bool decoded = false;
        const char* at = nameEnd;
        for (int i = 0; i < count; ++i) {
            const std::string_view attribute = attributes[i].name;
            const std::string_view value = attributes[i].value;
            const char* const equals = attribute.data() + attribute.size();
            const bool plainValue = attributes[i].plain;
            verbatim = verbatim && plainValue && *at == ' ' && attribute.data() == at + 1 && *equals == '=' &&
                       equals[1] == '"' && value.data() == equals + 2;
            decoded = decoded || (!plainValue && needsDecoding(value));
            if (Serialize::XmlText::sameText(attribute, kObjectId))
                id = value;
            else if (Serialize::XmlText::sameText(attribute, kTypeName))
                type = value;
            at = value.data() + value.size() + 1;
        }
        const char* tagEnd = at;
        while (isSpace(*tagEnd))
            ++tagEnd;
        Node& element = d_.nodes[node];
        element.inTag = true;
        element.verbatim = verbatim && tagEnd == at;
        element.attrCount = std::uint8_t(count);
        element.attrBegin = std::uint32_t(tagEnd - nameEnd);
        // Values with references are replaced once, into the table.
        if (decoded) {
            d_.intoTable(node);
            id = d_.findAttr(node, kObjectId);
            type = d_.findAttr(node, kTypeName);
        }
        if (id && d_.noteId(*id) > Document::kMaxObjectId) {
            refuseLater(offset, "the object id " + std::string(*id) +
                                    " leaves no room for the objects that bringing it up to date adds");
            return;
        }
        d_.noteType(node, type);
        open_.push_back(node);
    }

    void endElement() override {
        if (!problemAt_)
            open_.pop_back();
    }

    void text(std::string_view written) override {
        if (!problemAt_)
            add(Kind::Text, written);
    }

    void markup(std::string_view written) override {
        if (!problemAt_)
            add(Kind::Raw, written);
    }

    // Refuses what was noted.
    void finish() const {
        if (problemAt_)
            d_.refuse(*problemAt_, problem_);
    }

private:
    std::uint32_t add(Kind kind, std::string_view written) {
        const std::uint32_t node = d_.newNode(kind, {written.data(), std::uint32_t(written.size())});
        d_.link(open_.back(), node, kNone);
        return node;
    }

    void refuseLater(std::uint32_t offset, std::string problem) {
        problemAt_ = offset;
        problem_ = std::move(problem);
    }

    DocumentData& d_;
    std::vector<std::uint32_t> open_;
    std::optional<std::uint32_t> problemAt_;
    std::string problem_;
};

}  // namespace

void DocumentData::parse() {
    // Each element and text takes a node, larger than the shortest tags: a
    // source of many small ones is refused before their nodes outgrow it.
    const char* at = source.constData();
    const char* const end = at + source.size();
    std::size_t nodes = 0;
    while (const char* tag = static_cast<const char*>(std::memchr(at, '<', std::size_t(end - at)))) {
        const char* before = tag;
        while (before > at && std::isspace(static_cast<unsigned char>(before[-1])))
            --before;
        nodes += before > at && before[-1] != '>';  // a text ends here
        at = tag + 1;
        nodes += at != end && *at != '/';
    }
    if (nodes * sizeof(Node) > 2 * std::size_t(source.size()) + Document::kNodeSlack)
        throw Serialize::ArchiveError("The archive cannot be read: its " + std::to_string(nodes) +
                                      " elements and texts are too many for its " + std::to_string(source.size()) +
                                      " bytes");
    DocumentReading reading(*this);
    Serialize::XmlScanner::scan(std::string_view(source.constData(), std::size_t(source.size())),
                                Serialize::ParserQDS::kMaxAttributes, reading);
    reading.finish();
    // A document read finds its "Archive" elements as it goes.
    archivesStale = false;
}

void DocumentData::build(const char* s, const std::vector<WrittenTag>& tags, std::vector<std::uint32_t>& outer) {
    std::vector<std::uint32_t> open;
    for (const WrittenTag& tag : tags) {
        if (tag.kind == WrittenTag::Kind::Close) {
            DCHECK(!open.empty()) << "an end tag closes no element";
            open.pop_back();
            continue;
        }
        const std::uint32_t node = newNode(Kind::Element, {s + tag.at + 1, tag.nameSize});
        if (open.empty())
            outer.push_back(node);
        else
            link(open.back(), node, kNone);
        Node& n = nodes[node];
        n.inTag = true;
        n.attrCount = tag.attributeCount;
        n.attrBegin = tag.attributesSize;
        // Values with references are replaced once, into the table.
        n.verbatim = !tag.references;
        if (tag.references)
            intoTable(node);
        noteType(node);
        if (tag.kind == WrittenTag::Kind::Open)
            open.push_back(node);
    }
}

template <class Out>
void DocumentData::write(Out& out, int indent) const {
    // The elements open around the one written, with what their end tags
    // and the rest of the walk need: their records may go once written.
    struct Open {
        Str name;
        std::uint32_t next;
    };
    std::vector<Open> open;
    // A negative indent writes everything on one line.
    const std::string_view newline = indent < 0 ? "" : "\n";
    const auto pad = [&] { out.fill(std::size_t(std::max(0, int(open.size()) * indent)), ' '); };
    // The items that wait to be numbered, counted as they are written.
    bool numbering = numberThrough != kNone;
    long long position = 0;
    std::uint32_t node = nodes[0].first;
    while (node != kNone) {
        out.visit();
        const Node& n = nodes[node];
        out.uses(&n);
        out.uses(n.name.data);
        const std::uint32_t next = n.next;
        pad();
        if (n.kind != Kind::Element) {
            out.put(n.name.view());
            out.put(newline);
            node = next;
        } else {
            out.put('<');
            out.put(n.name.view());
            // An item's index as numbering it would set it: in place of the
            // first, or after the others.
            bool numbered = false;
            if (__builtin_expect(numbering, 0) && n.parent == numberList && isNamed(node, kItemName)) {
                numbered = writeNumbered(out, node, ++position);
                numbering = node != numberThrough;
            }
            if (!numbered && n.inTag && n.verbatim)
                out.put(std::string_view(n.name.data + n.name.size, n.attrBegin));
            else if (!numbered)
                writeAttributes(out, node, {});
            const Node* only = n.first != kNone ? &nodes[n.first] : nullptr;
            if (only && (only->next != kNone || only->kind != Kind::Text))
                only = nullptr;
            if (n.first == kNone) {
                out.put("/>");
                out.put(newline);
                node = next;
            } else if (only) {
                out.uses(only);
                out.uses(only->name.data);
                out.put('>');
                out.put(only->name.view());
                out.put("</");
                out.put(n.name.view());
                out.put('>');
                out.put(newline);
                node = next;
            } else {
                out.put('>');
                out.put(newline);
                open.push_back({n.name, next});
                node = n.first;
            }
        }
        while (node == kNone && !open.empty()) {
            const Open closed = open.back();
            open.pop_back();
            out.uses(closed.name.data);
            pad();
            out.put("</");
            out.put(closed.name.view());
            out.put('>');
            out.put(newline);
            node = closed.next;
        }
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
    Node& n = data_->nodes[node_];
    n.name = data_->store(name);
    n.nameMark = markOf(n.name.view());
    ++data_->typeChanges;
    if (equals(kArchive, name))
        data_->archivesStale = true;
    data_->noteType(node_);
}

QString Element::attribute(const QString& name, const QString& fallback) const {
    if (!data_)
        return fallback;
    data_->settle(node_);
    const std::optional<std::string_view> attr = data_->findAttr(node_, name);
    return attr ? toQString(*attr) : fallback;
}

std::string_view Element::attributeUtf8(const QString& name) const {
    if (data_)
        data_->settle(node_);
    const std::optional<std::string_view> attr = data_ ? data_->findAttr(node_, name) : std::nullopt;
    return attr ? *attr : std::string_view();
}

long long Element::intAttribute(const QString& name, long long fallback) const {
    if (data_)
        data_->settle(node_);
    const std::optional<std::string_view> attr = data_ ? data_->findAttr(node_, name) : std::nullopt;
    long long value = 0;
    return attr && parseInteger(*attr, value) ? value : fallback;
}

bool Element::hasAttribute(const QString& name) const {
    if (data_)
        data_->settle(node_);
    return data_ && data_->findAttr(node_, name).has_value();
}

void Element::setAttribute(const QString& name, const QString& value) {
    if (data_ && data_->nodes[node_].kind == Kind::Element) {
        data_->settle(node_);
        data_->setAttribute(node_, name, data_->store(value));
    }
}

void Element::setAttribute(const QString& name, long long value) {
    if (!data_ || data_->nodes[node_].kind != Kind::Element)
        return;
    data_->settle(node_);
    char digits[24];
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), value);
    data_->setAttribute(node_, name, data_->store(std::string_view(digits, std::size_t(written.ptr - digits))));
}

void DocumentData::setAttribute(std::uint32_t node, const QString& name, const Str& stored) {
    if (Attr* attr = tableAttr(node, name)) {
        attr->value = stored;
    } else {
        Node& n = nodes[node];
        if (n.attrCount == kMaxAttributes)
            throw std::length_error("An archive element can hold no more than " + std::to_string(kMaxAttributes) +
                                    " attributes");
        // The element's attributes stay together: where another follows
        // them, they move.
        const std::uint32_t end = n.attrBegin + n.attrCount;
        if (n.attrCount > 0 && attrs.followsAt(end, lane)) {
            attrs.add(1, lane);
        } else {
            const std::uint32_t begin = attrs.add(n.attrCount + 1u, lane);
            for (std::uint32_t a = 0; a < n.attrCount; ++a)
                new (&attrs[begin + a]) Attr(attrs[n.attrBegin + a]);
            n.attrBegin = begin;
        }
        new (&attrs[n.attrBegin + n.attrCount]) Attr{store(name), stored};
        ++n.attrCount;
    }
    if (equals(kTypeName, name)) {
        ++typeChanges;
        noteType(node);
    }
    else if (equals(kObjectId, name) && attached(node))
        noteId(stored.view());
}

void DocumentData::numberDeclarations() {
    const std::uint32_t last = numberThrough;
    numberThrough = kNone;
    if (last == kNone || nodes[last].parent != numberList)
        return;
    static const QString index = QStringLiteral("index");
    const std::size_t was = lane;
    lane = 1;
    long long at = 1;
    for (std::uint32_t item = nodes[numberList].first; item != kNone; item = nodes[item].next) {
        if (!isNamed(item, kItemName))
            continue;
        const std::optional<std::string_view> attr = findAttr(item, index);
        long long current = 0;
        if (!attr || !parseInteger(*attr, current) || current != at) {
            char digits[24];
            const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), at);
            setAttribute(item, index, store(std::string_view(digits, std::size_t(written.ptr - digits))));
        }
        if (item == last)
            break;
        ++at;
    }
    lane = was;
}

void Element::removeAttribute(const QString& name) {
    if (!data_)
        return;
    data_->settle(node_);
    if (!data_->findAttr(node_, name))
        return;
    ++data_->typeChanges;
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

QVector<Element> Element::firstDescendants(std::initializer_list<QString> names) const {
    QVector<Element> found(int(names.size()));
    if (!data_)
        return found;
    const std::vector<Utf8Name> utf8(names.begin(), names.end());
    std::vector<std::string_view> wanted;
    std::vector<std::uint8_t> marks;
    for (const Utf8Name& name : utf8) {
        wanted.push_back(name.view());
        marks.push_back(markOf(name.view()));
    }
    std::vector<std::uint32_t> first(wanted.size(), kNone);
    std::size_t missing = wanted.size();
    const DocumentData& d = *data_;
    d.walk(node_, [&](std::uint32_t node) {
        const Node& n = d.nodes[node];
        if (node == node_ || n.kind != Kind::Element)
            return true;
        for (std::size_t i = 0; i < first.size(); ++i) {
            if (first[i] == kNone && isNamed(n, wanted[i], marks[i])) {
                first[i] = node;
                --missing;
            }
        }
        return missing > 0;
    });
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] != kNone)
            found[int(i)] = Element(data_, first[i]);
    }
    return found;
}

template <class Visit>
void Element::forDescendants(const QString& name, Visit&& visit) const {
    if (!data_)
        return;
    const Utf8Name utf8(name);
    const std::string_view wanted = utf8.view();
    const std::uint8_t mark = markOf(wanted);
    const DocumentData& d = *data_;
    d.walk(node_, [&](std::uint32_t node) {
        const Node& n = d.nodes[node];
        if (node == node_ || n.kind != Kind::Element || !isNamed(n, wanted, mark))
            return true;
        return visit(Element(data_, node));
    });
}

std::vector<std::pair<QString, QString>> Element::attributes() const {
    std::vector<std::pair<QString, QString>> found;
    if (!data_)
        return found;
    data_->settle(node_);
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
    if (node_ == data_->numberList)
        data_->numberDeclarations();
    if (node_ == data_->declaredList)
        data_->forgetDeclaration(child.node_);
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

std::vector<std::uint32_t> DocumentData::declaredUnder(
    std::unordered_multimap<long long, std::uint32_t> DocumentData::*index, std::uint32_t list,
    const std::set<long long>& keys) {
    indexDeclarations(list);
    std::vector<std::uint32_t> items;
    for (long long key : keys) {
        for (auto [at, end] = (this->*index).equal_range(key); at != end; ++at)
            items.push_back(at->second);
    }
    return items;
}

QVector<Element> Element::declarationsOf(const std::set<long long>& objectIds) const {
    if (!data_)
        return {};
    std::vector<std::uint32_t> items = data_->declaredUnder(&DocumentData::declaredById, node_, objectIds);
    return data_->declarationsIn(items);
}

QVector<Element> Element::declarationsOwnedBy(const std::set<long long>& ownerIds) const {
    if (!data_)
        return {};
    DocumentData& d = *data_;
    std::vector<std::uint32_t> items = d.declaredUnder(&DocumentData::declaredByOwner, node_, ownerIds);
    // Those of no owner are not indexed.
    if (ownerIds.count(0)) {
        for (std::uint32_t child = d.nodes[node_].first; child != kNone; child = d.nodes[child].next) {
            if (d.isNamed(child, kItemName) && d.declared(child, "poid") == 0)
                items.push_back(child);
        }
    }
    return d.declarationsIn(items);
}

void Element::removeDeclarations(const QVector<Element>& items) {
    if (!data_)
        return;
    DocumentData& d = *data_;
    d.indexDeclarations(node_);
    const long long size = intAttribute(QStringLiteral("size"));
    const bool attached = d.attached(node_);
    long long removed = 0;
    for (const Element& item : items) {
        if (item.data_ != data_ || d.nodes[item.node_].parent != node_)
            continue;
        d.forgetDeclaration(item.node_);
        d.unlink(item.node_);
        if (attached)
            d.idsRemoved(item.node_);
        ++removed;
    }
    // What a pass leaves is numbered also when it removes nothing.
    if (d.numberList != node_)
        d.numberDeclarations();
    d.numberList = node_;
    d.numberThrough = d.sibling(d.lastChild(node_), false, QStringLiteral("Item"));
    if (removed > 0)
        setAttribute(QStringLiteral("size"), size - removed);
}

// PredeclarationScope

PredeclarationScope::PredeclarationScope(const Element& inDocument)
    : data_(inDocument.data_), lane_(data_ ? data_->lane : 0) {
    if (data_)
        data_->lane = 1;
}

PredeclarationScope::~PredeclarationScope() {
    if (data_)
        data_->lane = lane_;
}

// Document

Document::Document() : data_(std::make_unique<DocumentData>()) {}

Document::Document(Document&&) noexcept = default;

Document& Document::operator=(Document&&) noexcept = default;

Document::~Document() = default;

Document Document::parse(const QByteArray& xml) {
    try {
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

QByteArray Document::takeByteArray(int indent) {
    DocumentData& d = *data_;
    try {
        // What only the steps look up goes first.
        d.dropDeclarations();
        TypeIndex().swap(d.byType);
        TypeIndex().swap(d.basesByType);
        for (auto& literals : d.literals)
            std::unordered_map<const QChar*, Str>().swap(literals);
        d.separateMoved();
        SlabUses uses(d.arena, d.source);
        Measure size(&uses);
        d.write(size, indent);
        SlabReleases releases(d.arena, uses.order());
        Sink out(size.size(), &releases);
        d.write(out, indent);
        data_ = std::make_unique<DocumentData>();
        return out.take();
    } catch (...) {
        data_ = std::make_unique<DocumentData>();
        throw;
    }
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
        if (!allPlain(std::string_view(tag).substr(from)))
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

QVector<Element> Document::createFromTags(std::string_view xml, const std::vector<WrittenTag>& tags) {
    DocumentData& d = *data_;
    const Str text = d.store(xml);
    std::vector<std::uint32_t> outer;
    d.build(text.data, tags, outer);
    return elements(outer);
}

bool appendAttributeValue(std::string& out, std::string_view value) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (plain(value[i]))
            continue;
        out.append(value.data() + from, i - from);
        out += referenceFor(value[i]);
        from = i + 1;
    }
    out.append(value.data() + from, value.size() - from);
    return from > 0;
}

std::vector<std::uint32_t> DocumentData::typed(TypeIndex& index, std::string_view name,
                                                const std::vector<std::string_view>& types) const {
    std::vector<std::uint32_t> found;
    const auto collect = [&](const std::string& type, TypeList& typeList) {
        std::vector<std::uint32_t>& list = typeList.nodes;
        if (typeList.checked != list.size() || typeList.checkedAt != typeChanges) {
            std::sort(list.begin(), list.end());
            list.erase(std::unique(list.begin(), list.end()), list.end());
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](std::uint32_t node) {
                                          const std::optional<std::string_view> attr =
                                              isNamed(node, name) ? findAttr(node, kTypeName) : std::nullopt;
                                          return !attr || *attr != type;
                                      }),
                       list.end());
            typeList.checked = list.size();
            typeList.checkedAt = typeChanges;
        }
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

void Document::dropPredeclarationIndex() {
    data_->dropDeclarations();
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
