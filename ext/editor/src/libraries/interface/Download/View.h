#pragma once

#include <interface/Download/ObjectViewBase.h>

namespace Download {

// The view of the download objects of items of kind T, base of the download
// controller and of every requester and follower of downloads. The
// most-derived class names the agent.
template <class T>
class View : protected ObjectViewBase<Object<T>> {};

}  // namespace Download
