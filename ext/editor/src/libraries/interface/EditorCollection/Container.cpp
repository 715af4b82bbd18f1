#include "interface/EditorCollection/Container.h"

#include "interface/Media/File.h"
#include "interface/Serialize/Walkers.h"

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

SERIALIZE_DEFINE_TEMPLATE((template <class T>), (Container<T>))

template <>
const char* Container<Media::File>::NameInArchive() {
    return "FileCollection";
}

template class Container<Media::File>;

}  // namespace EditorCollection
