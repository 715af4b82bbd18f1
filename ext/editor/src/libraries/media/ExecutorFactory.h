#pragma once

#include <media/ICreatorFileParser.h>

namespace Core {

// Makes the executors of the media tasks with the process's engine core.
// Holds no state.
class ExecutorFactory : public Media::ICreatorFileParser {
public:
    Media::FileParser* CreateFileParser(const Types::String& path) override;
};

}  // namespace Core
