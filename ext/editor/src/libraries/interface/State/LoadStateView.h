#pragma once

#include <interface/State/Details/LoadStateViewBase.h>

namespace State {

// The view of the load progress of projects into timelines of type T: its
// hooks and calls carry the prefix loadState (loadStateChanged, ...). The
// load engine owns the objects; the main window follows them.
template <class T>
class LoadStateView : public Details::LoadStateViewBase<T> {};

}  // namespace State
