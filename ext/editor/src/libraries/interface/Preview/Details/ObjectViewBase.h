#pragma once

#include <interface/EditorCollection/ItemTypes.h>
#include <interface/Message/ViewAdapter.h>
#include <interface/Preview/Object.h>

// The previews of the collections' items, made once, in the interface
// library.
extern template class Message::View<Preview::Object<Effect::Object>>;
extern template class Message::View<Preview::Object<Import::Object>>;
extern template class Message::View<Preview::Object<Overlay::Preset>>;
extern template class Message::View<Preview::Object<Transition::Object>>;

namespace Preview::Details {

// The adapter of the preview objects; T is the whole preview type.
template <class T>
class ObjectViewBase : protected Message::View<T> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(T, preview)
};

}  // namespace Preview::Details
