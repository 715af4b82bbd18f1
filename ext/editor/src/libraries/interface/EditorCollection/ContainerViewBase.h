#pragma once

#include <interface/EditorCollection/Container.h>
#include <interface/EditorCollection/ItemTypes.h>
#include <interface/Message/ViewAdapter.h>

// Made once, in the interface library.
extern template class Message::View<EditorCollection::Container<Effect::Object>>;
extern template class Message::View<EditorCollection::Container<Import::Object>>;
extern template class Message::View<EditorCollection::Container<Overlay::Preset>>;
extern template class Message::View<EditorCollection::Container<Transition::Object>>;

namespace EditorCollection {

// The adapter of the collection containers; C is the whole container type.
template <class C>
class ContainerViewBase : protected Message::View<C> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(C, collection)
};

}  // namespace EditorCollection
