#pragma once

#include <interface/Editor/Object.h>
#include <interface/Message/Types/Messages.h>

// Editing sessions have no named messages: they are added, changed, removed
// and enumerated through the eight object-view messages over Editor::Object,
// which Editor::Controller owns and Editor::WorkerView follows.
