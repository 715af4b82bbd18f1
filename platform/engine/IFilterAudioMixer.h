#pragma once

#include <engine/IStreamAudio.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc {

// An audio stream that sums its inputs, each scaled by its level in percent
// (100 keeps it as it is), limited to the range of the sample format. All
// inputs start at the mixer's time 0. The output takes the sample
// description of the first input that has one; the others are converted to
// it. The mixer lasts as long as its longest input (0 without inputs); an
// input that ends early adds silence.
class IFilterAudioMixer : public IStreamAudio {
public:
    // Adds `input` at `level`; an input already there only takes the new
    // level. Throws std::invalid_argument "AudioMixer" for a null input or a
    // negative level.
    virtual void AddInput(const boost::intrusive_ptr<IStreamAudio>& input, int level) = 0;
    // Takes `input` out; one that is not an input changes nothing.
    virtual void RemoveInput(const boost::intrusive_ptr<IStreamAudio>& input) = 0;
    // Reads the inputs' sample descriptions again (after they changed) and
    // positions every input again at the mixer's position.
    virtual void Refresh() = 0;

protected:
    ~IFilterAudioMixer() override = default;
};

}  // namespace Korvel::Proc
