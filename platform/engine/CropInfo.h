#pragma once

namespace Korvel::Proc {

// The pixels cut off each edge of a frame.
struct CropInfo {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

}  // namespace Korvel::Proc
