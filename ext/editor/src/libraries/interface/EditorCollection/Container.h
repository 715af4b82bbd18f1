#pragma once

#include <interface/Serialize/DeclareTemplate.h>
#include <relaybus/Object.h>

#include <deque>
#include <map>
#include <set>
#include <string>

namespace Types {
class Image;
}

namespace EditorCollection {

// The contents of one collection of items of kind T: the items in
// registration order, the categories, and per item its categories, preview
// image and status flags. Collections are rebuilt by registration at every
// start: the archive body is empty and reading restores nothing; dumps list
// the items, the id, the item categories, the category descriptions, the
// statuses and the new categories.
//
// The container owns neither its items nor their images; copies share
// them. Items compare by address.
template <class T>
class Container : public Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE_TEMPLATE(Container)

public:
    Container() = default;
    Container(const Container&) = default;
    Container(Container&&) = default;
    // Takes the whole state, leaving the source empty; the target keeps its id.
    Container& operator=(Container&& other);
    ~Container() override = default;

    bool operator==(const Container& other) const;
    bool operator!=(const Container& other) const { return !(*this == other); }

    // Appends the item, even when it is already there, and replaces its
    // image and categories; its status is left alone.
    Container& addItem(const T* item, const Types::Image* image, const std::set<std::string>& itemCategories);
    // Appends, in order, each category not held yet.
    Container& addCategories(const std::deque<std::string>& added);
    // False for an item that is not in `items`.
    bool hasCategory(const T* item, const std::string& category) const;
    // Removes every occurrence of the item and its entries; never deletes it.
    Container& removeItem(const T* item);

    // An item may occur more than once.
    std::deque<const T*> items;
    std::string collectionId;
    std::string defaultCategory;
    // In display order, without duplicates.
    std::deque<std::string> categories;
    std::map<std::string, std::string> category2desc;
    std::map<const T*, std::set<std::string>> item2categories;
    std::map<const T*, const Types::Image*> item2image;
    std::map<const T*, int> item2status;
    std::set<std::string> newCategories;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace EditorCollection
