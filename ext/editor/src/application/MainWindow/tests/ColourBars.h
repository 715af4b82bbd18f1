#pragma once

// Colour bars for the colour tests of the window: clips of SMPTE bars made
// by ffmpeg, the bars found in a decoded picture, and a bar's colour in
// each matrix.

#include "ExportTestSupport.h"

#include <QtGui/QColor>

#include <ostream>
#include <string>
#include <vector>

namespace MainWindowTests::ColourBars {

// Two seconds of bars at 30 fps, made by ffmpeg with `arguments`.
struct Clip {
    const char* file;
    std::vector<std::string> arguments;
    // Whether the file carries the BT.709 tags, and whether its matrix (by
    // its tags or, untagged, its size) is BT.709 rather than BT.601.
    bool tagged;
    bool hd;

    std::string make() const;
};

// SMPTE HD bars in H.264: tagged BT.709 in limited range at 1920x1080 and
// 1280x720, and untagged at both sizes.
Clip hdTagged();
Clip hd720Tagged();
Clip hdUntagged();
Clip hd720Untagged();
// SMPTE bars of SD, 640x480, in H.264 untagged.
Clip sdUntagged();
// SMPTE HD bars in 10-bit ProRes 422, untagged.
Clip proresUntagged();

struct Yuv {
    double y = 0, u = 0, v = 0;
};
std::ostream& operator<<(std::ostream& out, const Yuv& yuv);

// Columns from `left` up to `right`.
struct Bar {
    int left, right;
};

// The bars of the picture's upper part: runs of one luma a sixteenth of the
// picture wide or more across the row a quarter down.
std::vector<Bar> barsOf(const ExportTests::YuvPicture& picture);

// The mean samples of the picture over columns left to right and rows top
// to bottom (each end excluded).
Yuv meanOf(const ExportTests::YuvPicture& picture, int left, int top, int right, int bottom);

// The same colour's YUV in the other matrix (BT.709 or BT.601), limited
// range.
Yuv inMatrix(const Yuv& yuv, bool fromHd, bool toHd);

// The colour of the YUV in the matrix of BT.709 or BT.601, limited range.
QColor rgbOf(const Yuv& yuv, bool hd);

}  // namespace MainWindowTests::ColourBars
