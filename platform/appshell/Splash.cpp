#include "appshell/ISplash.h"

namespace Korvel::App {

std::shared_ptr<ISplash> CreateSplash() {
    return std::make_shared<DummySplash>();
}

}  // namespace Korvel::App
