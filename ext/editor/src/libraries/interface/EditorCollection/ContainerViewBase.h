#pragma once

#include <interface/EditorCollection/Container.h>
#include <interface/Message/ViewAdapter.h>

namespace EditorCollection {

// The adapter of the collection containers; C is the whole container type.
template <class C>
class ContainerViewBase : protected Message::View<C> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(C, collection)
};

}  // namespace EditorCollection
