#pragma once

class QImage;

// The resolution every title picture and text layout device shares, so that
// a font of a given point size has the same pixel size in the editor and in
// rendered frames.
constexpr int kCommonDPI = 96;

// Gives the image the common resolution. Touches only the image, so any
// thread may call it on an image it owns.
void applyCommonDPI(QImage& image);
