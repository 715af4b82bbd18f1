#include "media/ExecutorFactory.h"

#include "media/FileParserImpl.h"

#include <engine/core/CoreManager.h>

namespace Core {

Media::FileParser* ExecutorFactory::CreateFileParser(const Types::String& path) {
    return new FileParserImpl(path, Korvel::Core::CoreManager::Instance());
}

}  // namespace Core
