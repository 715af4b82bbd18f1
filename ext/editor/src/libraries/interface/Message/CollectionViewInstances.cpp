// The views of the collections' containers and of the previews of their
// items, made here once instead of in every file that follows them.
#include <interface/EditorCollection/ContainerViewBase.h>
#include <interface/Preview/Details/ObjectViewBase.h>

#include <interface/Effect/Object.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Transition/Object.h>

template class Message::View<EditorCollection::Container<Effect::Object>>;
template class Message::View<EditorCollection::Container<Import::Object>>;
template class Message::View<EditorCollection::Container<Overlay::Preset>>;
template class Message::View<EditorCollection::Container<Transition::Object>>;
template class Message::View<Preview::Object<Effect::Object>>;
template class Message::View<Preview::Object<Import::Object>>;
template class Message::View<Preview::Object<Overlay::Preset>>;
template class Message::View<Preview::Object<Transition::Object>>;
