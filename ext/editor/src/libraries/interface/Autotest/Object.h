#pragma once

#include <interface/Export/Quality.h>
#include <interface/Media/Video.h>
#include <interface/Serialize/Declare.h>
#include <relaybus/Object.h>

#include <cstdint>
#include <deque>

namespace Types {
class String;
}

namespace Autotest {

enum class TestType : std::int32_t { ExportTimeMeasure = 0, CheckVideoEffects = 1, CheckTransitions = 2, OpenFiles = 3 };

// Each action is performed by the view operation of the same name.
enum class ActionType : std::int32_t {
    OpenProject = 0,
    SetExportSettings = 1,
    StartExport = 2,
    ExitEditor = 3,
    CheckVideoEffects = 4,
    CheckTransitions = 5,
    OpenFiles = 6,
};

// Flags of the report writers.
enum LogSetting : std::int32_t { ClearLog = 1, FileInfo = 2 };

// One run of the self-test mode and the action being performed. Archives
// keep only the element; dumps list the fields. The texts belong to whoever
// filled the object.
class Object : public virtual Serialize::ISerializable, public virtual PubSub::Object {
    SERIALIZE_DECLARE(Object)

public:
    TestType testType = TestType::ExportTimeMeasure;
    ActionType currentAction = ActionType::ExitEditor;
    const Types::String* inputProject = nullptr;
    const Types::String* outputFile = nullptr;
    // Export settings; 0 keeps the project's.
    std::int32_t projectWidth = 0;
    std::int32_t projectHeight = 0;
    std::int32_t frameRateN = 0;
    std::int32_t frameRateD = 0;
    std::int32_t sampleRate = 0;
    Media::Video::ResizeMode resizeMode = Media::Video::Letterbox;
    Export::Quality quality = Export::Good;
    const Types::String* preset = nullptr;
    // Prefix of the image files of the collection checks.
    const Types::String* saveCheckPath = nullptr;
    // Images taken per collection item.
    std::int32_t frameCount = 3;
    std::deque<const Types::String*> inputFiles;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Autotest
