#pragma once

#include "logic/Project/ArchiveDocument.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Archive {

// New elements written as the text that the document writes for them, then
// made in the document at once from where each tag stands, without reading
// the text again: quicker than making them one by one, and their start
// tags are written back as they stand.
class ElementText {
public:
    using Attributes = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    // The start tag of `name`: what comes until close(`name`) is inside.
    ElementText& open(std::string_view name, Attributes attributes);
    ElementText& close(std::string_view name);
    // An element with nothing inside.
    ElementText& leaf(std::string_view name, Attributes attributes);

    // The start tag of an object's element, as objectElement makes it.
    ElementText& object(std::string_view name, std::string_view type, long long objectId);
    // Fields as valueElement and doubleElement make them.
    ElementText& value(std::string_view name, std::string_view type, std::string_view value);
    ElementText& value(std::string_view name, std::string_view type, long long value);
    ElementText& value(std::string_view name, double value);

    // The element written, new in `document` and not yet in its tree.
    Element create(Document& document) const;
    // The elements written one after another, each new in `document`.
    QVector<Element> createAll(Document& document) const;

private:
    void tag(std::string_view name, Attributes attributes, WrittenTag::Kind kind);

    std::string text_;
    // Where each tag stands in the text.
    std::vector<WrittenTag> tags_;
};

}  // namespace Archive
