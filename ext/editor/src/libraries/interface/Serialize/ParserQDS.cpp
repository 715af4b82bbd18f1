#include <interface/Serialize/ParserQDS.h>

#include <interface/Serialize/ContentInterfaces.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Serialize/XMLHelper.h>
#include <interface/Serialize/XmlArchive.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>

#include <QtCore/QByteArray>
#include <QtCore/QStringRef>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <stdexcept>

namespace Serialize {

namespace {

// The pending key when none was announced.
constexpr int kNoKey = -2;
// Elements with up to this many children are scanned; larger ones indexed.
constexpr std::uint32_t kScanLimit = 8;

std::u16string_view view(const QChar* chars, int size) {
    return {reinterpret_cast<const char16_t*>(chars), std::size_t(size)};
}

std::u16string_view view(const QStringRef& text) {
    return view(text.unicode(), text.size());
}

std::u16string_view view(const QString& text) {
    return view(text.constData(), text.size());
}

std::string describe(const QXmlStreamReader& reader, const QString& problem) {
    return QStringLiteral("The archive cannot be read: %1 (line %2, column %3)")
        .arg(problem)
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .toStdString();
}

// Decodes into `buffer`, which the result views.
std::u16string_view utf16(std::string_view utf8, std::u16string& buffer) {
    buffer.clear();
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            const QString decoded = QString::fromUtf8(utf8.data(), int(utf8.size()));
            buffer.assign(view(decoded));
            break;
        }
        buffer.push_back(char16_t(c));
    }
    return buffer;
}

}  // namespace

bool ParserQDS::Wanted::operator==(const Wanted& other) const {
    return name == other.name && form == other.form && type == other.type && index == other.index;
}

std::size_t ParserQDS::WantedHash::operator()(const Wanted& wanted) const {
    const std::hash<std::u16string_view> hash;
    std::size_t seed = std::size_t(wanted.name) * 4 + wanted.form;
    seed = seed * 1000003 ^ hash(wanted.type);
    return seed * 1000003 ^ hash(wanted.index);
}

ParserQDS::ParserQDS(const QByteArray& bytes, IContentExtractor& extractor, ObjectStorage& storage)
    : pendingKey_(kNoKey), extractor_(extractor), storage_(storage) {
    const auto fixed = [this](QLatin1String name) {
        return intern(utf16(XMLHelper::Utf8View(name), keyBuffer_));
    };
    rootObject_ = fixed(g_holder.rootObject);
    rootRef_ = fixed(g_holder.rootRef);
    item_ = fixed(g_holder.item);
    type_ = fixed(g_holder.type);
    value_ = fixed(g_holder.value);
    binaryData_ = fixed(g_holder.binaryData);
    ref_ = fixed(g_holder.ref);
    objectId_ = fixed(g_holder.objectId);
    size_ = fixed(g_holder.size);
    isNull_ = fixed(g_holder.isNull);
    index_ = fixed(g_holder.index);
    parse(bytes);
    stack_.push_back({0, true});
}

ParserQDS::~ParserQDS() = default;

void ParserQDS::parse(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    // Without entities the attribute texts are never longer than the
    // document; Qt bounds each entity, this bounds how often they are used.
    const qint64 textBudget = 2 * qint64(bytes.size()) + 65536;
    // The elements not yet ended, and the last child of each so far.
    std::vector<std::uint32_t> open;
    std::vector<std::uint32_t> lastChild;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            open.pop_back();
            lastChild.pop_back();
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const std::uint32_t id = addElement(reader);
        if (text_.size() > textBudget)
            throw ArchiveError(describe(reader, QStringLiteral("its entities expand too far")));
        if (!open.empty()) {
            Element& parent = elements_[open.back()];
            ++parent.childCount;
            if (lastChild.back() == kNone)
                parent.firstChild = id;
            else
                elements_[lastChild.back()].nextSibling = id;
            lastChild.back() = id;
        }
        open.push_back(id);
        lastChild.push_back(kNone);
    }
    if (reader.hasError())
        throw ArchiveError(describe(reader, "it is not well-formed: " + reader.errorString()));
}

std::uint32_t ParserQDS::addElement(const QXmlStreamReader& reader) {
    Element element;
    element.name = intern(view(reader.name()));
    element.firstAttribute = std::uint32_t(attributes_.size());
    const QXmlStreamAttributes attributes = reader.attributes();
    element.attributeCount = std::uint32_t(attributes.size());
    for (const QXmlStreamAttribute& attribute : attributes) {
        const int name = intern(view(attribute.qualifiedName()));
        if (name == type_)
            element.type = int(attributes_.size());
        else if (name == index_)
            element.index = int(attributes_.size());
        attributes_.push_back({name, text_.size(), attribute.value().size()});
        text_.append(attribute.value());
    }
    elements_.push_back(element);
    return std::uint32_t(elements_.size() - 1);
}

int ParserQDS::intern(std::u16string_view name) {
    const int known = nameId(name);
    if (known >= 0)
        return known;
    names_.emplace_back(reinterpret_cast<const QChar*>(name.data()), int(name.size()));
    const int id = int(names_.size() - 1);
    nameIds_.emplace(view(names_.back()), id);
    return id;
}

int ParserQDS::nameId(std::u16string_view name) const {
    const auto found = nameIds_.find(name);
    return found == nameIds_.end() ? -1 : found->second;
}

std::u16string_view ParserQDS::textView(int attribute) const {
    const Attribute& found = attributes_[std::size_t(attribute)];
    return view(text_.constData() + found.offset, found.size);
}

QStringRef ParserQDS::valueText(const Attribute& attribute) const {
    return QStringRef(&text_, attribute.offset, attribute.size);
}

const ParserQDS::Attribute* ParserQDS::attribute(const Element& element, int name) const {
    const Attribute* first = attributes_.data() + element.firstAttribute;
    const Attribute* last = first + element.attributeCount;
    const Attribute* found = std::find_if(first, last, [name](const Attribute& a) { return a.name == name; });
    return found == last ? nullptr : found;
}

const ParserQDS::Attribute* ParserQDS::attribute(std::uint32_t element, int name) const {
    return element == kNone ? nullptr : attribute(elements_[element], name);
}

std::uint32_t ParserQDS::find(int defaultName, std::string_view type, std::u16string_view index) {
    const bool topLevelBody = pendingKey_ == kNoKey && defaultName == rootObject_;
    const int key = pendingKey_ == kNoKey ? defaultName : pendingKey_;
    pendingKey_ = kNoKey;
    if (missingDepth_ > 0 || key < 0 || !stack_.back().split)
        return kNone;
    const Wanted::Form form = index.empty() ? Wanted::KeyAndType : Wanted::KeyTypeAndIndex;
    const std::uint32_t found = take({key, form, utf16(type, typeBuffer_), index});
    // An element of the field's key and another type is used up. Top-level
    // bodies share their default name, so a missing one must not use up the
    // body of the next object.
    if (found == kNone && !topLevelBody)
        take({key, Wanted::Key, {}, {}});
    return found;
}

std::uint32_t ParserQDS::take(const Wanted& wanted) {
    const std::uint32_t found = firstUnread(stack_.back().element, wanted);
    if (found != kNone)
        elements_[found].taken = true;
    return found;
}

std::uint32_t ParserQDS::firstUnread(std::uint32_t parent, const Wanted& wanted) {
    const Element& element = elements_[parent];
    if (element.childCount <= kScanLimit) {
        for (std::uint32_t child = element.firstChild; child != kNone; child = elements_[child].nextSibling) {
            if (!elements_[child].taken && matches(elements_[child], wanted))
                return child;
        }
        return kNone;
    }
    auto [index, created] = indexes_.try_emplace(parent);
    if (created)
        buildIndex(element, index->second);
    const auto queue = index->second.find(wanted);
    if (queue == index->second.end())
        return kNone;
    Queue& candidates = queue->second;
    const std::vector<std::uint32_t>& children = candidates.elements;
    while (candidates.head < children.size() && elements_[children[candidates.head]].taken)
        ++candidates.head;
    return candidates.head < children.size() ? children[candidates.head] : kNone;
}

void ParserQDS::buildIndex(const Element& parent, ChildIndex& index) const {
    for (std::uint32_t child = parent.firstChild; child != kNone; child = elements_[child].nextSibling) {
        const Element& element = elements_[child];
        index[{element.name, Wanted::Key, {}, {}}].elements.push_back(child);
        if (element.type < 0)
            continue;
        const std::u16string_view type = textView(element.type);
        index[{element.name, Wanted::KeyAndType, type, {}}].elements.push_back(child);
        if (element.index < 0)
            continue;
        const Wanted item{element.name, Wanted::KeyTypeAndIndex, type, textView(element.index)};
        index[item].elements.push_back(child);
    }
}

bool ParserQDS::matches(const Element& element, const Wanted& wanted) const {
    if (element.name != wanted.name)
        return false;
    if (wanted.form == Wanted::Key)
        return true;
    if (element.type < 0 || textView(element.type) != wanted.type)
        return false;
    return wanted.form == Wanted::KeyAndType ||
           (element.index >= 0 && textView(element.index) == wanted.index);
}

void ParserQDS::enter(std::uint32_t element, bool split) {
    if (element == kNone)
        ++missingDepth_;
    else
        stack_.push_back({element, split});
}

void ParserQDS::end() {
    if (missingDepth_ > 0)
        --missingDepth_;
    else if (stack_.size() > 1)
        stack_.pop_back();
    else
        throw std::logic_error("an end without a read");
}

template <class T>
void ParserQDS::readValue(T& value) {
    const std::uint32_t found = find(kNoKey, XMLHelper::Type2TypeName<T>());
    if (const Attribute* text = attribute(found, value_))
        XMLHelper::String2Value(value, valueText(*text));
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
    if (const Attribute* binary = attribute(found, binaryData_))
        value = XMLHelper::BinaryToDouble(valueText(*binary));
}

void ParserQDS::read(const Types::String*& value) {
    const std::uint32_t found = find(kNoKey, XMLHelper::Type2TypeName<const Types::String*>());
    if (found == kNone)
        return;
    value = nullptr;
    const Attribute* isNull = attribute(found, isNull_);
    const Attribute* text = attribute(found, value_);
    int flag = 1;
    if (isNull && XMLHelper::String2Value(flag, valueText(*isNull)) && flag == 0 && text)
        value = storage_.Obtain(new Types::String(valueText(*text).toString()));
}

void ParserQDS::read(const Types::Image*& value) {
    const QString id = contentId(find(kNoKey, XMLHelper::Type2TypeName<ImageRef>()));
    value = storage_.Obtain(extractor_.GetImage(id));
}

void ParserQDS::read(const Types::Blob*& value) {
    const QString id = contentId(find(kNoKey, XMLHelper::Type2TypeName<BlobRef>()));
    value = storage_.Obtain(extractor_.GetBlob(id));
}

QString ParserQDS::contentId(std::uint32_t element) const {
    const Attribute* ref = attribute(element, ref_);
    return ref ? valueText(*ref).toString() : QString();
}

void ParserQDS::read(const Name& marker) {
    const std::string_view key = XMLHelper::Utf8View(marker.name);
    pendingKey_ = key.empty() ? kNoKey : nameId(utf16(key, keyBuffer_));
}

void ParserQDS::read(const BodyStart& marker) {
    const std::uint32_t found = find(rootObject_, XMLHelper::Utf8View(marker.typeName));
    const Attribute* objectId = attribute(found, objectId_);
    unsigned long long id = 0;
    enter(found, objectId && XMLHelper::String2Value(id, valueText(*objectId)));
}

void ParserQDS::read(const BodyEnd&) {
    end();
}

void ParserQDS::read(ObjectRef& marker) {
    const std::uint32_t found = find(rootRef_, XMLHelper::Type2TypeName<ObjectRef>());
    unsigned long long id = 0;
    const Attribute* text = attribute(found, value_);
    if (text && XMLHelper::String2Value(id, valueText(*text)))
        marker.id = ObjectId(id);
}

void ParserQDS::read(ArrayStart& marker) {
    const std::uint32_t found = find(kNoKey, XMLHelper::Type2TypeName<ArrayStart>());
    enter(found, found != kNone && parseCount(elements_[found], marker.count));
}

bool ParserQDS::parseCount(const Element& element, std::int32_t& count) const {
    const Attribute* size = attribute(element, size_);
    int declared = 0;
    if (!size || !XMLHelper::String2Value(declared, valueText(*size)))
        return false;
    int items = 0;
    for (std::uint32_t child = element.firstChild; child != kNone; child = elements_[child].nextSibling)
        items += elements_[child].name == item_;
    count = std::min(declared, items);
    return true;
}

void ParserQDS::read(const ArrayEnd&) {
    end();
}

void ParserQDS::read(const ItemStart& marker) {
    pendingKey_ = kNoKey;
    const XMLHelper::NumberText index = XMLHelper::Value2String(marker.index);
    const std::uint32_t found =
        find(item_, XMLHelper::Type2TypeName<ItemStart>(), utf16(index.view(), indexBuffer_));
    enter(found, true);
}

void ParserQDS::read(const ItemEnd&) {
    end();
}

IParser* MakeParser(const QByteArray& bytes, IContentExtractor& extractor, ObjectStorage& storage) {
    return new ParserQDS(bytes, extractor, storage);
}

}  // namespace Serialize
