#pragma once

#include <interface/State/Details/ExportStateViewBase.h>

namespace State {

// The view of the export progress of timelines of type T: its hooks and
// calls carry the prefix exportState (exportStateChanged, ...).
template <class T>
class ExportStateView : public Details::ExportStateViewBase<T> {};

}  // namespace State
