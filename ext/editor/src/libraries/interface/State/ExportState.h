#pragma once

#include <interface/Export/Quality.h>
#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <interface/Serialize/DeclareTemplate.h>
#include <relaybus/Object.h>

#include <string>

namespace State {

// The progress of one export of a timeline T; the one instance is
// ExportState<Timeline::Object> ("ExportState"). Archives keep only the
// element; dumps list the fields, the two formats as nested bodies.
template <class T>
class ExportState : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE_TEMPLATE(ExportState)

public:
    // Both formats empty: every field 0, sampleFormat -1.
    ExportState();

    // Every field; the target compares by address.
    bool operator==(const ExportState& other) const;
    bool operator!=(const ExportState& other) const { return !(*this == other); }

    const T* target = nullptr;
    bool isStarted = false;
    bool isFinished = false;
    bool isAborted = false;
    bool isFailed = false;
    std::string presetId;
    std::string formatId;
    std::string videoCodecId;
    std::string audioCodecId;
    std::string errorMessage;
    std::string outputFile;
    Export::Quality quality = Export::Good;
    Media::Audio outputAudio;
    Media::Video outputVideo;
    double progress = 0;
    long long estimatedSize = 0;
    long long elapsedTime = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace State
