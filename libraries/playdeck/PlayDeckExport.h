#pragma once

// Marks what the player control library exports; everything else stays hidden.
#define PLAYDECK_EXPORT __attribute__((visibility("default")))
