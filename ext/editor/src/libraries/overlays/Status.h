#pragma once

// Status bits of an overlay preset in its collection.
namespace Overlay::Status {

// Shown and selectable, with a favourite toggle.
constexpr int stock = 1 | 2 | 4;
// Also with a remove button.
constexpr int user = stock | 8;
// Marked new.
constexpr int fresh = 16;

}  // namespace Overlay::Status
