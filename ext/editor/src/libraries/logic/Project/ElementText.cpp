#include "logic/Project/ElementText.h"

#include <interface/Serialize/XMLHelper.h>

#include <glog/logging.h>

#include <cstdint>
#include <limits>

namespace Archive {

void ElementText::tag(std::string_view name, Attributes attributes, WrittenTag::Kind kind) {
    DCHECK_LE(attributes.size(), std::numeric_limits<std::uint8_t>::max());
    WrittenTag written;
    written.at = std::uint32_t(text_.size());
    written.nameSize = std::uint32_t(name.size());
    written.attributeCount = std::uint8_t(attributes.size());
    written.kind = kind;
    text_ += '<';
    text_ += name;
    for (const auto& [attribute, value] : attributes) {
        text_ += ' ';
        text_ += attribute;
        text_ += "=\"";
        written.references = appendAttributeValue(text_, value) || written.references;
        text_ += '"';
    }
    written.attributesSize = std::uint32_t(text_.size() - written.at - 1 - name.size());
    tags_.push_back(written);
}

ElementText& ElementText::open(std::string_view name, Attributes attributes) {
    tag(name, attributes, WrittenTag::Kind::Open);
    text_ += '>';
    return *this;
}

ElementText& ElementText::close(std::string_view name) {
    WrittenTag written;
    written.at = std::uint32_t(text_.size());
    written.kind = WrittenTag::Kind::Close;
    tags_.push_back(written);
    text_ += "</";
    text_ += name;
    text_ += '>';
    return *this;
}

ElementText& ElementText::leaf(std::string_view name, Attributes attributes) {
    tag(name, attributes, WrittenTag::Kind::Leaf);
    text_ += "/>";
    return *this;
}

ElementText& ElementText::object(std::string_view name, std::string_view type, long long objectId) {
    return open(name, {{"type", type}, {"objectId", Serialize::XMLHelper::Value2String(objectId).view()}});
}

ElementText& ElementText::value(std::string_view name, std::string_view type, std::string_view value) {
    return leaf(name, {{"type", type}, {"value", value}});
}

ElementText& ElementText::value(std::string_view name, std::string_view type, long long value) {
    return leaf(name, {{"type", type}, {"value", Serialize::XMLHelper::Value2String(value).view()}});
}

ElementText& ElementText::value(std::string_view name, double value) {
    return leaf(name, {{"type", "double"},
                       {"value", Serialize::XMLHelper::DoubleText(value).view()},
                       {"binaryData", Serialize::XMLHelper::DoubleBinary(value).view()}});
}

Element ElementText::create(Document& document) const {
    return document.createFromTags(text_, tags_).value(0);
}

QVector<Element> ElementText::createAll(Document& document) const {
    return document.createFromTags(text_, tags_);
}

}  // namespace Archive
