#include "interface/EditorCollection/Container.h"

#include "interface/Effect/Object.h"
#include "interface/Import/Object.h"
#include "interface/Media/File.h"
#include "interface/Overlay/Preset.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Object.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace EditorCollection {

using Serialize::Name;

template <class T>
template <class Archive>
void Container<T>::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"items"} & items & Name{"collectionId"} & collectionId;
        archive & Name{"item2categories"} & item2categories & Name{"category2desc"} & category2desc;
        archive & Name{"item2status"} & item2status & Name{"newCategories"} & newCategories;
    }
}

template <class T>
Container<T>& Container<T>::operator=(Container&& other) {
    if (this == &other)
        return *this;
    auto take = [](auto& target, auto& source) {
        target = std::move(source);
        source.clear();
    };
    take(items, other.items);
    take(collectionId, other.collectionId);
    take(defaultCategory, other.defaultCategory);
    take(categories, other.categories);
    take(category2desc, other.category2desc);
    take(item2categories, other.item2categories);
    take(item2image, other.item2image);
    take(item2status, other.item2status);
    take(newCategories, other.newCategories);
    return *this;
}

template <class T>
bool Container<T>::operator==(const Container& o) const {
    return std::tie(items, collectionId, defaultCategory, categories, category2desc, item2categories, item2image,
                    item2status, newCategories) ==
           std::tie(o.items, o.collectionId, o.defaultCategory, o.categories, o.category2desc, o.item2categories,
                    o.item2image, o.item2status, o.newCategories);
}

template <class T>
Container<T>& Container<T>::addItem(const T* item, const Types::Image* image,
                                    const std::set<std::string>& itemCategories) {
    items.push_back(item);
    item2image[item] = image;
    item2categories[item] = itemCategories;
    return *this;
}

template <class T>
Container<T>& Container<T>::addCategories(const std::deque<std::string>& added) {
    for (const std::string& category : added)
        if (std::find(categories.begin(), categories.end(), category) == categories.end())
            categories.push_back(category);
    return *this;
}

template <class T>
bool Container<T>::hasCategory(const T* item, const std::string& category) const {
    if (std::find(items.begin(), items.end(), item) == items.end())
        return false;
    const auto found = item2categories.find(item);
    return found != item2categories.end() && found->second.count(category) > 0;
}

template <class T>
Container<T>& Container<T>::removeItem(const T* item) {
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    item2categories.erase(item);
    item2image.erase(item);
    item2status.erase(item);
    return *this;
}

SERIALIZE_DEFINE_TEMPLATE((template <class T>), (Container<T>))

template <>
const char* Container<Media::File>::NameInArchive() {
    return "FileCollection";
}

template <>
const char* Container<Transition::Object>::NameInArchive() {
    return "TransitionCollection";
}

template <>
const char* Container<Overlay::Preset>::NameInArchive() {
    return "OverlayCollection";
}

template <>
const char* Container<Effect::Object>::NameInArchive() {
    return "EffectCollection";
}

template <>
const char* Container<Import::Object>::NameInArchive() {
    return "ImportCollection";
}

template class Container<Media::File>;
template class Container<Transition::Object>;
template class Container<Overlay::Preset>;
template class Container<Effect::Object>;
template class Container<Import::Object>;

}  // namespace EditorCollection
