#pragma once

#include <interface/Selection/Details/SetViewBase.h>

namespace Selection {

// Follows or owns the selection sets of objects of type T.
template <class T>
class View : public Details::SetViewBase<Set<T>> {};

}  // namespace Selection
