#include "engine/core/PluginManager.h"

#include <basekit/DyLib.h>

#include <algorithm>
#include <filesystem>

namespace Korvel::Core {

std::vector<std::string> PluginManager::GetCodecList() const {
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder(GetLibraryPath(SYS_PATH_PLUGINS).string());
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > 6 && file.compare(0, 3, "lib") == 0 && file.compare(file.size() - 3, 3, ".so") == 0)
            names.push_back(file.substr(3, file.size() - 6));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Korvel::Core
