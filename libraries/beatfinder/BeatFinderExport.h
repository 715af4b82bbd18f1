#pragma once

// Marks the classes and functions that the beat analyzer library exports to
// its users; everything else in the library stays hidden.
#define BEATFINDER_EXPORT __attribute__((visibility("default")))
