#pragma once

// Marks the classes and functions that the player engine library exports to
// its users; everything else in the library stays hidden.
#define PLAYBACKCORE_EXPORT __attribute__((visibility("default")))
// Keeps a class nested in an exported one inside the library.
#define PLAYBACKCORE_HIDDEN __attribute__((visibility("hidden")))
