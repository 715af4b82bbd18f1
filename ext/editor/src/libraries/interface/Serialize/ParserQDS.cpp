#include <interface/Serialize/ParserQDS.h>

#include <interface/Serialize/ContentInterfaces.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Serialize/XMLHelper.h>
#include <interface/Serialize/XmlArchive.h>
#include <interface/Serialize/XmlText.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QTextCodec>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Serialize {

namespace {

// The pending key when none was announced.
constexpr std::int64_t kNoKey = -2;
// Elements with up to this many children are scanned; larger ones indexed.
constexpr std::uint32_t kScanLimit = 8;
constexpr int kUtf8Mib = 106;

[[noreturn]] void refuseEncoding(const QString& problem) {
    throw ArchiveError("The archive cannot be read: " + problem.toStdString(), {1, 1});
}

// The encoding that the XML declaration names, if any.
QByteArray declaredEncoding(const QByteArray& bytes) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^<\?xml\s[^?]*?\bencoding\s*=\s*(["'])([A-Za-z][\w.-]*)\1)"));
    constexpr int kLongestDeclaration = 1024;
    const int end = bytes.startsWith("<?xml") ? bytes.left(kLongestDeclaration).indexOf("?>") : -1;
    if (end < 0)
        return {};
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(bytes.constData(), end));
    return match.hasMatch() ? match.captured(2).toLatin1() : QByteArray();
}

// The document in UTF-8: as it is, or converted from the encoding that its
// byte-order mark or XML declaration names.
QByteArray inUtf8(const QByteArray& bytes) {
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec) {
        const QByteArray name = declaredEncoding(bytes);
        if (name.isEmpty())
            return bytes;
        codec = QTextCodec::codecForName(name);
        if (!codec)
            refuseEncoding(QStringLiteral("its encoding \"%1\" is unknown").arg(QString::fromLatin1(name)));
    }
    if (codec->mibEnum() == kUtf8Mib)
        return bytes;
    QTextCodec::ConverterState state;
    const QString text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0)
        refuseEncoding(QStringLiteral("it is not valid %1").arg(QString::fromLatin1(codec->name())));
    return text.toUtf8();
}

// The elements to make room for: the start tags, but no more than one for
// every 16 bytes, which real archives stay below, so that a hostile
// document takes no more room than its own size.
std::size_t expectedElements(std::string_view text) {
    std::size_t count = 0;
    const char* const end = text.data() + text.size();
    for (auto p = text.data(); (p = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)))); ++p)
        count += p + 1 < end && p[1] != '/' && p[1] != '!' && p[1] != '?';
    return std::min(count, text.size() / 16);
}

}  // namespace

bool ParserQDS::Wanted::operator==(const Wanted& other) const {
    return name == other.name && form == other.form && XmlText::sameText(type, other.type) &&
           XmlText::sameText(index, other.index);
}

std::size_t ParserQDS::WantedHash::operator()(const Wanted& wanted) const {
    const std::hash<std::string_view> hash;
    std::size_t seed = std::size_t(wanted.name) * 4 + wanted.form;
    seed = seed * 1000003 ^ hash(wanted.type);
    return seed * 1000003 ^ hash(wanted.index);
}

inline std::string_view ParserQDS::document() const {
    return {bytes_.constData(), std::size_t(bytes_.size())};
}

ParserQDS::ParserQDS(const QByteArray& bytes, IContentExtractor& extractor, ObjectStorage& storage)
    : bytes_(inUtf8(bytes)), pendingKey_(kNoKey), extractor_(extractor), storage_(storage) {
    recentNames_.fill(kNone);
    knownKeys_.fill({nullptr, kNoKey});
    rootObject_ = intern(XMLHelper::Utf8View(g_holder.rootObject));
    rootRef_ = intern(XMLHelper::Utf8View(g_holder.rootRef));
    item_ = intern(XMLHelper::Utf8View(g_holder.item));
    elements_.reserve(expectedElements(document()));
    XmlScanner::scan(document(), kMaxAttributes, *this);
    std::vector<std::uint32_t>().swap(parsing_);
    std::vector<std::uint32_t>().swap(lastChild_);
    stack_.push_back({0, elements_[0].childCount ? 1 : kNone});
}

ParserQDS::~ParserQDS() = default;

void ParserQDS::startElement(std::string_view localName, std::uint32_t offset,
                             const XmlScanner::Attribute* attributes, int count) {
    const auto id = std::uint32_t(elements_.size());
    const std::uint32_t name = intern(localName);
    const std::string_view typeName = XMLHelper::Utf8View(g_holder.type);
    std::uint32_t type = kNone;
    int typeAt = -1;
    bool asWritten = true;
    for (int i = 0; i < count; ++i) {
        const XmlScanner::Attribute& attribute = attributes[i];
        asWritten = asWritten && attribute.plain;
        if (typeAt < 0 && XmlText::sameText(attribute.name, typeName)) {
            typeAt = i;
            type = intern(attribute.plain ? attribute.value : XmlScanner::normalized(attribute.value, typeBuffer_));
        }
    }
    // Past the closing quote of a leading "type", else the name's end.
    const char* const rest = typeAt == 0 ? attributes[0].value.data() + attributes[0].value.size() + 1
                                         : localName.data() + localName.size();
    elements_.push_back({name, offset, kNone, 0, 0, asWritten, type, std::uint32_t(rest - document().data())});
    if (!parsing_.empty()) {
        ++elements_[parsing_.back()].childCount;
        if (lastChild_.back() != kNone)
            elements_[lastChild_.back()].nextSibling = id;
        lastChild_.back() = id;
    }
    parsing_.push_back(id);
    lastChild_.push_back(kNone);
}

void ParserQDS::endElement() {
    parsing_.pop_back();
    lastChild_.pop_back();
}

inline std::size_t ParserQDS::recentSlot(std::string_view name) {
    return XmlText::sketchOf(name) % kRecentNames;
}

std::uint32_t ParserQDS::intern(std::string_view name) {
    // An archive uses few names: most are found in the cache without hashing.
    std::uint32_t& cached = recentNames_[recentSlot(name)];
    if (cached < names_.size() && XmlText::sameText(names_[cached], name))
        return cached;
    const auto known = nameIds_.find(name);
    if (known != nameIds_.end()) {
        cached = known->second;
        return cached;
    }
    cached = std::uint32_t(names_.size());
    // The copy keeps the names close together, away from the document.
    names_.push_back(nameTexts_.emplace_back(name));
    nameIds_.emplace(names_.back(), cached);
    return cached;
}

std::int64_t ParserQDS::nameId(std::string_view name) const {
    const std::uint32_t cached = recentNames_[recentSlot(name)];
    if (cached < names_.size() && XmlText::sameText(names_[cached], name))
        return cached;
    const auto found = nameIds_.find(name);
    return found == nameIds_.end() ? std::int64_t(-1) : std::int64_t(found->second);
}

std::optional<std::string_view> ParserQDS::attribute(std::uint32_t element, QLatin1String name,
                                                     std::string& buffer) const {
    const std::string_view wanted = XMLHelper::Utf8View(name);
    // A "type" may stand before the rest.
    if (XmlText::sameText(wanted, XMLHelper::Utf8View(g_holder.type)))
        return XmlScanner::attribute(document(), elements_[element].offset, wanted, buffer);
    const std::optional<std::string_view> written =
        XmlScanner::writtenAttributeFrom(document(), elements_[element].rest, wanted);
    if (!written || elements_[element].asWritten)
        return written;
    return XmlScanner::normalized(*written, buffer);
}

void ParserQDS::refuse(std::uint32_t element, const std::string& problem) const {
    throw ArchiveError("The archive is damaged: " + problem,
                       XmlScanner::positionOf(document(), elements_[element].offset));
}

DocumentPosition ParserQDS::position() const {
    if (lastFound_ == kNone)
        return {};
    return XmlScanner::positionOf(document(), elements_[lastFound_].offset);
}

std::uint32_t ParserQDS::find(std::int64_t defaultName, std::string_view type, std::string_view index) {
    const bool topLevelBody = pendingKey_ == kNoKey && defaultName == rootObject_;
    const std::int64_t key = pendingKey_ == kNoKey ? defaultName : pendingKey_;
    const bool named = pendingKey_ != kNoKey;
    pendingKey_ = kNoKey;
    if (missingDepth_ > 0)
        return kNone;
    if (key < 0) {
        if (named)
            noteUnread(XMLHelper::Utf8View(pendingKeyText_), type);
        return kNone;
    }
    const auto name = std::uint32_t(key);
    const Wanted::Form form = index.empty() ? Wanted::KeyAndType : Wanted::KeyTypeAndIndex;
    const std::uint32_t found = take({name, form, type, index});
    // An element of the field's key and another type is used up. Top-level
    // bodies share their default name, so a missing one must not use up the
    // body of the next object.
    if (found == kNone && !topLevelBody)
        take({name, Wanted::Key, {}, {}});
    if (found != kNone)
        lastFound_ = found;
    else
        noteUnread(named ? XMLHelper::Utf8View(pendingKeyText_) : names_[name], type);
    return found;
}

void ParserQDS::noteUnread(std::string_view key, std::string_view type) {
    unread_.push_back({"\"" + std::string(key) + "\" of type \"" + std::string(type) + "\" in ",
                       stack_.size() > 1 ? stack_.back().element : kNone});
}

std::vector<std::string> ParserQDS::unread() const {
    // The lines of the elements, counted in one pass over the document.
    std::vector<std::uint32_t> offsets;
    for (const Unread& note : unread_)
        if (note.element != kNone)
            offsets.push_back(elements_[note.element].offset);
    std::sort(offsets.begin(), offsets.end());
    std::unordered_map<std::uint32_t, int> lines;
    std::size_t from = 0;
    DocumentPosition at{1, 1};
    for (std::uint32_t offset : offsets) {
        if (lines.count(offset))
            continue;
        const DocumentPosition step = XmlScanner::positionOf(document().substr(from), offset - from);
        at.line += step.line - 1;
        lines[offset] = at.line;
        from = offset;
    }
    std::vector<std::string> notes;
    for (const Unread& note : unread_) {
        if (note.element == kNone) {
            notes.push_back(note.field + "the archive");
            continue;
        }
        notes.push_back(note.field + describe(note.element) + " at line " +
                        std::to_string(lines.at(elements_[note.element].offset)));
    }
    return notes;
}

std::uint32_t ParserQDS::take(const Wanted& wanted) {
    const std::uint32_t found = firstUnread(stack_.back(), wanted);
    if (found != kNone)
        elements_[found].taken = 1;
    return found;
}

std::uint32_t ParserQDS::firstUnread(Open& parent, const Wanted& wanted) {
    // Children are mostly read in document order: the first unread one is
    // tried before any other.
    std::uint32_t child = parent.firstUnread;
    while (child != kNone && elements_[child].taken)
        child = elements_[child].nextSibling;
    parent.firstUnread = child;
    if (child == kNone || matches(child, wanted))
        return child;
    if (elements_[parent.element].childCount > kScanLimit)
        return indexed(parent.element, wanted);
    for (child = elements_[child].nextSibling; child != kNone; child = elements_[child].nextSibling) {
        if (!elements_[child].taken && matches(child, wanted))
            return child;
    }
    return kNone;
}

std::uint32_t ParserQDS::indexed(std::uint32_t parent, const Wanted& wanted) {
    auto [index, created] = indexes_.try_emplace(parent);
    if (created)
        buildIndex(parent, index->second);
    const auto queue = index->second.find(wanted);
    if (queue == index->second.end())
        return kNone;
    Queue& candidates = queue->second;
    const std::vector<std::uint32_t>& children = candidates.elements;
    while (candidates.head < children.size() && elements_[children[candidates.head]].taken)
        ++candidates.head;
    return candidates.head < children.size() ? children[candidates.head] : kNone;
}

void ParserQDS::buildIndex(std::uint32_t parent, ChildIndex& index) {
    // The index keeps the texts it is keyed by.
    const auto kept = [this](std::optional<std::string_view> text, const std::string& buffer) {
        if (text && !buffer.empty() && text->data() == buffer.data())
            return std::string_view(indexTexts_.emplace_back(*text));
        return *text;
    };
    for (std::uint32_t child = parent + 1; child != kNone; child = elements_[child].nextSibling) {
        const std::uint32_t name = elements_[child].name;
        index[{name, Wanted::Key, {}, {}}].elements.push_back(child);
        if (elements_[child].type == kNone)
            continue;
        const std::string_view type = names_[elements_[child].type];
        index[{name, Wanted::KeyAndType, type, {}}].elements.push_back(child);
        const std::optional<std::string_view> indexText = attribute(child, g_holder.index, indexBuffer_);
        if (indexText)
            index[{name, Wanted::KeyTypeAndIndex, type, kept(indexText, indexBuffer_)}].elements.push_back(child);
    }
}

bool ParserQDS::matches(std::uint32_t element, const Wanted& wanted) {
    if (elements_[element].name != wanted.name)
        return false;
    if (wanted.form == Wanted::Key)
        return true;
    if (elements_[element].type == kNone || !XmlText::sameText(names_[elements_[element].type], wanted.type))
        return false;
    if (wanted.form == Wanted::KeyAndType)
        return true;
    const std::optional<std::string_view> index = attribute(element, g_holder.index, indexBuffer_);
    return index && XmlText::sameText(*index, wanted.index);
}

void ParserQDS::enter(std::uint32_t element) {
    if (element == kNone)
        ++missingDepth_;
    else
        stack_.push_back({element, elements_[element].childCount ? element + 1 : kNone});
}

void ParserQDS::end() {
    if (missingDepth_ > 0)
        --missingDepth_;
    else if (stack_.size() > 1)
        stack_.pop_back();
    else
        throw std::logic_error("an end without a read");
}

std::string ParserQDS::describe(std::uint32_t element) const {
    std::string buffer;
    std::string text = "the element \"" + std::string(names_[elements_[element].name]) + "\"";
    if (const auto type = attribute(element, g_holder.type, buffer))
        text += " of type \"" + std::string(*type) + "\"";
    return text;
}

template <class T>
void ParserQDS::parse(std::uint32_t element, QLatin1String name, T& value) {
    const auto text = attribute(element, name, valueBuffer_);
    if (text && XMLHelper::String2Value(value, *text))
        return;
    const std::string attributeName = "\"" + std::string(XMLHelper::Utf8View(name)) + "\"";
    if (!text)
        refuse(element, describe(element) + " has no " + attributeName);
    refuse(element, describe(element) + " has the " + attributeName + " \"" + std::string(*text) + "\"");
}

template <class T>
void ParserQDS::readValue(T& value) {
    const std::uint32_t found = find(kNoKey, XMLHelper::Type2TypeName<T>());
    if (found != kNone)
        parse(found, g_holder.value, value);
}

void ParserQDS::read(bool& value) {
    readValue(value);
}

void ParserQDS::read(int& value) {
    readValue(value);
}

void ParserQDS::read(unsigned int& value) {
    readValue(value);
}

void ParserQDS::read(long long& value) {
    readValue(value);
}

void ParserQDS::read(unsigned long long& value) {
    readValue(value);
}

void ParserQDS::read(std::string& value) {
    readValue(value);
}

void ParserQDS::read(double& value) {
    const std::uint32_t found = find(kNoKey, XMLHelper::Type2TypeName<double>());
    if (found == kNone)
        return;
    const auto binary = attribute(found, g_holder.binaryData, valueBuffer_);
    if (!binary)
        refuse(found, describe(found) + " has no \"binaryData\"");
    const std::optional<double> exact = XMLHelper::BinaryToDouble(*binary);
    if (!exact)
        refuse(found, describe(found) + " has the \"binaryData\" \"" + std::string(*binary) + "\"");
    // The readable text, when there is one, must say the same number.
    const auto text = attribute(found, g_holder.value, valueBuffer_);
    if (text && !XMLHelper::DoubleTextMatches(*text, *exact)) {
        refuse(found, describe(found) + " has the \"value\" \"" + std::string(*text) +
                          "\", which its \"binaryData\" (" + std::string(XMLHelper::DoubleText(*exact).view()) +
                          ") contradicts");
    }
    value = *exact;
}

void ParserQDS::read(const Types::String*& value) {
    const std::uint32_t found = find(kNoKey, XMLHelper::Type2TypeName<const Types::String*>());
    if (found == kNone)
        return;
    value = nullptr;
    bool isNull = true;
    parse(found, g_holder.isNull, isNull);
    if (isNull)
        return;
    std::string text;
    parse(found, g_holder.value, text);
    value = storage_.Obtain(new Types::String(QString::fromStdString(text)));
}

void ParserQDS::read(const Types::Image*& value) {
    const QString id = contentId(find(kNoKey, XMLHelper::Type2TypeName<ImageRef>()));
    value = storage_.Obtain(extractor_.GetImage(id));
}

void ParserQDS::read(const Types::Blob*& value) {
    const QString id = contentId(find(kNoKey, XMLHelper::Type2TypeName<BlobRef>()));
    value = storage_.Obtain(extractor_.GetBlob(id));
}

QString ParserQDS::contentId(std::uint32_t element) {
    const auto ref = element == kNone ? std::nullopt : attribute(element, g_holder.ref, valueBuffer_);
    return ref ? QString::fromUtf8(ref->data(), int(ref->size())) : QString();
}

void ParserQDS::read(const Name& marker) {
    KnownKey& known = knownKeys_[reinterpret_cast<std::uintptr_t>(marker.name) % kKnownKeys];
    if (known.text != marker.name) {
        const std::string_view key = XMLHelper::Utf8View(marker.name);
        known = {marker.name, key.empty() ? kNoKey : nameId(key)};
    }
    pendingKey_ = known.id;
    pendingKeyText_ = marker.name;
}

void ParserQDS::read(const BodyStart& marker) {
    const std::uint32_t found = find(rootObject_, XMLHelper::Utf8View(marker.typeName));
    if (found != kNone) {
        unsigned long long id = 0;
        parse(found, g_holder.objectId, id);
    }
    enter(found);
}

void ParserQDS::read(const BodyEnd&) {
    end();
}

void ParserQDS::read(ObjectRef& marker) {
    const bool root = pendingKey_ == kNoKey && stack_.size() == 1 && missingDepth_ == 0;
    if (root)
        checkRootReferences();
    const std::uint32_t found = find(rootRef_, XMLHelper::Type2TypeName<ObjectRef>());
    if (found == kNone)
        return;
    unsigned long long id = 0;
    parse(found, g_holder.value, id);
    marker.id = ObjectId(id);
}

void ParserQDS::checkRootReferences() const {
    std::uint32_t first = kNone;
    const std::uint32_t root = stack_.front().element;
    if (elements_[root].childCount) {
        for (std::uint32_t child = root + 1; child != kNone; child = elements_[child].nextSibling) {
            if (elements_[child].name != rootRef_)
                continue;
            if (first != kNone)
                refuse(child, "it has a second \"RootRef\"");
            first = child;
        }
    }
    if (first == kNone)
        refuse(root, "it has no \"RootRef\"");
}

void ParserQDS::read(ArrayStart& marker) {
    const std::uint32_t found = find(kNoKey, XMLHelper::Type2TypeName<ArrayStart>());
    if (found != kNone)
        marker.count = count(found);
    enter(found);
}

std::int32_t ParserQDS::count(std::uint32_t element) {
    const auto size = attribute(element, g_holder.size, valueBuffer_);
    int declared = 0;
    if (!size || !XMLHelper::String2Value(declared, *size) || declared < 0) {
        const std::string array = "the array \"" + std::string(names_[elements_[element].name]) + "\"";
        refuse(element, size ? array + " has the size \"" + std::string(*size) + "\"" : array + " has no size");
    }
    std::int64_t items = 0;
    if (elements_[element].childCount) {
        for (std::uint32_t child = element + 1; child != kNone; child = elements_[child].nextSibling)
            items += elements_[child].name == item_;
    }
    if (items != declared) {
        refuse(element, "the array \"" + std::string(names_[elements_[element].name]) + "\" has the size " +
                            std::to_string(declared) + " and " + std::to_string(items) + " items");
    }
    return declared;
}

void ParserQDS::read(const ArrayEnd&) {
    end();
}

void ParserQDS::read(const ItemStart& marker) {
    pendingKey_ = kNoKey;
    const bool expected = missingDepth_ == 0;
    const XMLHelper::NumberText index = XMLHelper::Value2String(marker.index);
    const std::uint32_t found = find(item_, XMLHelper::Type2TypeName<ItemStart>(), index.view());
    // The array's size counted its items, so each index must be there.
    if (found == kNone && expected) {
        const std::uint32_t array = stack_.back().element;
        refuse(array, "the array \"" + std::string(names_[elements_[array].name]) + "\" has no item " +
                          std::string(index.view()));
    }
    enter(found);
}

void ParserQDS::read(const ItemEnd&) {
    end();
}

IParser* MakeParser(const QByteArray& bytes, IContentExtractor& extractor, ObjectStorage& storage) {
    return new ParserQDS(bytes, extractor, storage);
}

}  // namespace Serialize
