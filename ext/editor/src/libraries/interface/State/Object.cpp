#include "interface/State/Object.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Timeline/Object.h"

#include <tuple>
#include <type_traits>

namespace State {

using Serialize::Name;

template <class T>
template <class Archive>
void Object<T>::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"target"} & target & Name{"savePath"} & savePath;
        archive & Name{"autoSavePath"} & autoSavePath;
        archive & Name{"canUndo"} & canUndo & Name{"canRedo"} & canRedo & Name{"canPaste"} & canPaste;
        archive & Name{"isSaved"} & isSaved & Name{"isAutoSaved"} & isAutoSaved;
    }
}

template <class T>
bool Object<T>::operator==(const Object& o) const {
    return std::tie(target, savePath, autoSavePath, canUndo, canRedo, canPaste, isSaved, isAutoSaved) ==
           std::tie(o.target, o.savePath, o.autoSavePath, o.canUndo, o.canRedo, o.canPaste, o.isSaved,
                    o.isAutoSaved);
}

SERIALIZE_DEFINE_TEMPLATE((template <class T>), (Object<T>))

template <>
const char* Object<Timeline::Object>::NameInArchive() {
    return "State";
}

template class Object<Timeline::Object>;

}  // namespace State
