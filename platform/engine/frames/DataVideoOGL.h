#pragma once

#include <engine/frames/DataVideoFF.h>

namespace Korvel::Ogl {

// An uploaded frame: the form in which frames reach the player's OpenGL
// window, made by the frame uploader (filter and effect of
// SettingsFrameUploader). Its pixels are 32-bit BGRA with straight alpha
// (PF_ARGB32) and stay readable and writable on the processor like any
// engine frame's. Engine steps that copy or retime frames keep this class.
class DataVideoOGL final : public Proc::DataVideoFF {
public:
    // Takes a BGRA frame; `time` and `duration` in microseconds. Throws
    // std::invalid_argument "DataVideoOGL" for pixels of another format.
    static boost::intrusive_ptr<DataVideoOGL> Wrap(FF::FramePtr frame, long long time, long long duration);

    // Another uploaded frame over BGRA pixels; pixels of another format
    // make a plain engine frame, which is not uploaded.
    boost::intrusive_ptr<Proc::DataVideoFF> Rewrap(FF::FramePtr frame, long long time,
                                                   long long duration) const override;

private:
    using DataVideoFF::DataVideoFF;
};

}  // namespace Korvel::Ogl
