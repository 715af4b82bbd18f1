#pragma once

#include <interface/Task/Executor.h>

#include <engine/IStreamAudio.h>

#include <boost/intrusive_ptr.hpp>

#include <set>

namespace Media {

// The task that decodes one audio track of a file and extracts its
// waveform preview. Its results are read after the task has finished.
class AudioDecoder : public Task::Object::Executor {
public:
    // Null when decoding failed.
    virtual const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& streamDecoded() const = 0;
    // The waveform, whatever the position; null when none was made.
    virtual boost::intrusive_ptr<Korvel::Proc::IStreamAudio> streamPreview(long long position) const = 0;
    virtual const std::set<long long>& previewPositions() const = 0;
};

}  // namespace Media
