#pragma once

#include <string>
#include <vector>

namespace Korvel::Core {

// The engine's plug-in modules: the files "lib<name>.so" in the plug-ins
// folder (GetLibraryPath of basekit/DyLib.h).
class PluginManager {
public:
    // The names of the codec plug-ins present, sorted; empty when the
    // folder does not exist.
    std::vector<std::string> GetCodecList() const;
};

}  // namespace Korvel::Core
