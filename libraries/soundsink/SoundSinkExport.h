#pragma once

// Marks what the audio output library exports; everything else stays hidden.
#define SOUNDSINK_EXPORT __attribute__((visibility("default")))
