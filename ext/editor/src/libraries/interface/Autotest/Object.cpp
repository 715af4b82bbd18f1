#include "interface/Autotest/Object.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Types/String.h"

#include <type_traits>

namespace Autotest {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"testType"} & testType & Name{"currentAction"} & currentAction;
        archive & Name{"inputProject"} & inputProject & Name{"outputFile"} & outputFile;
        archive & Name{"projectWidth"} & projectWidth & Name{"projectHeight"} & projectHeight;
        archive & Name{"frameRateN"} & frameRateN & Name{"frameRateD"} & frameRateD;
        archive & Name{"sampleRate"} & sampleRate & Name{"resizeMode"} & resizeMode;
        archive & Name{"preset"} & preset & Name{"saveCheckPath"} & saveCheckPath;
        archive & Name{"frameCount"} & frameCount & Name{"inputFiles"} & inputFiles;
    }
}

SERIALIZE_DEFINE(Object, "Autotest::Object")

}  // namespace Autotest
