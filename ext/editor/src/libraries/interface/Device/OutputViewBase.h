#pragma once

#include <interface/Device/Output.h>
#include <interface/Message/ViewAdapter.h>

// Made once, in the interface library.
extern template class Message::View<Device::Output<Media::Video>>;
extern template class Message::View<Device::Output<Media::Audio>>;

namespace Device {

// The adapter of the video or audio outputs of media type M.
template <class M>
class OutputViewBase : protected Message::View<Output<M>> {
    MESSAGE_VIEW_ADAPTER_MEMBERS(Output<M>, output)
};

}  // namespace Device
