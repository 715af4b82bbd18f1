#include "interface/EditorCollection/PersistentItem.h"

#include "interface/Effect/Object.h"
#include "interface/Import/Object.h"
#include "interface/Overlay/Preset.h"
#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Object.h"
#include "interface/Types/SameContent.h"

#include <tuple>

namespace EditorCollection {

using Serialize::Name;

template <class T>
template <class Archive>
void PersistentItem<T>::InteractionWithArchive(Archive& archive) {
    archive & Name{"item"} & item & Name{"preview"} & preview & Name{"categories"} & categories;
    archive & Name{"collectionId"} & collectionId & Name{"customStrings"} & customStrings;
}

template <class T>
bool PersistentItem<T>::operator==(const PersistentItem& o) const {
    const bool sameItem = item == o.item || (item && o.item && *item == *o.item);
    return sameItem && Types::sameContent(preview, o.preview) &&
           std::tie(categories, collectionId, customStrings) ==
               std::tie(o.categories, o.collectionId, o.customStrings);
}

SERIALIZE_DEFINE_TEMPLATE((template <class T>), (PersistentItem<T>))

template <>
const char* PersistentItem<Transition::Object>::NameInArchive() {
    return "Collection::PersistentItem::Transition::Object";
}

template <>
const char* PersistentItem<Overlay::Preset>::NameInArchive() {
    return "Collection::PersistentItem::Overlay::Preset";
}

template <>
const char* PersistentItem<Effect::Object>::NameInArchive() {
    return "Collection::PersistentItem::Effect::Object";
}

template <>
const char* PersistentItem<Import::Object>::NameInArchive() {
    return "Collection::PersistentItem::Import::Object";
}

template class PersistentItem<Transition::Object>;
template class PersistentItem<Overlay::Preset>;
template class PersistentItem<Effect::Object>;
template class PersistentItem<Import::Object>;

}  // namespace EditorCollection
