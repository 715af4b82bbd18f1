#pragma once

#include <interface/Task/Executor.h>

#include <engine/IStreamVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <set>

namespace Media {

// The task that decodes one video track of a file and extracts one-frame
// previews at given positions. Its results are read after the task has
// finished.
class VideoDecoder : public Task::Object::Executor {
public:
    // Null when decoding failed.
    virtual const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& streamDecoded() const = 0;
    // The preview at one of previewPositions() (milliseconds); null where no
    // frame could be read.
    virtual boost::intrusive_ptr<Korvel::Proc::IStreamVideo> streamPreview(long long position) const = 0;
    virtual const std::set<long long>& previewPositions() const = 0;
};

}  // namespace Media
