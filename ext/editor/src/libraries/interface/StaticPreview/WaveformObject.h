#pragma once

#include <interface/StaticPreview/Object.h>

namespace Types {
class Blob;
}

namespace StaticPreview {

// The waveform of an audio item, as the bytes that the audio chain made.
//
// The preview owns its blob: it deletes it when destroyed or replaced,
// copies and clones take a blob of their own (sharing the bytes), a move
// hands it over, and a reading takes its own copy of the blob it reads,
// which stays with the reading's object storage. Whoever sets `waveform`
// hands over a blob made with new.
class WaveformObject : public Object {
    SERIALIZE_DECLARE(WaveformObject)

public:
    WaveformObject();
    WaveformObject(const WaveformObject& other);
    WaveformObject(WaveformObject&& other) noexcept;
    // Takes the source's blob; the target keeps its id.
    WaveformObject& operator=(WaveformObject&& other) noexcept;
    ~WaveformObject() override;

    // A copy with a blob of its own sharing the bytes, or with none.
    WaveformObject* clone() const override;

    // The type and the bytes.
    bool operator==(const WaveformObject& other) const;
    bool operator!=(const WaveformObject& other) const { return !(*this == other); }

    const Types::Blob* waveform = nullptr;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace StaticPreview
