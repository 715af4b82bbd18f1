#pragma once

// Marks what the OpenGL video window library exports; everything else stays hidden.
#define GLVIDEOVIEW_EXPORT __attribute__((visibility("default")))
