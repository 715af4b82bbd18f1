#include "logic/Project/ElementText.h"

#include <interface/Serialize/XMLHelper.h>

namespace Archive {

void ElementText::tag(std::string_view name, Attributes attributes) {
    text_ += '<';
    text_ += name;
    for (const auto& [attribute, value] : attributes) {
        text_ += ' ';
        text_ += attribute;
        text_ += "=\"";
        appendAttributeValue(text_, value);
        text_ += '"';
    }
}

ElementText& ElementText::open(std::string_view name, Attributes attributes) {
    tag(name, attributes);
    text_ += '>';
    return *this;
}

ElementText& ElementText::close(std::string_view name) {
    text_ += "</";
    text_ += name;
    text_ += '>';
    return *this;
}

ElementText& ElementText::leaf(std::string_view name, Attributes attributes) {
    tag(name, attributes);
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
    return document.createFromText(text_);
}

QVector<Element> ElementText::createAll(Document& document) const {
    return document.createAllFromText(text_);
}

}  // namespace Archive
