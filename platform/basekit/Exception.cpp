#include "basekit/Exception.h"

#include <boost/exception/get_error_info.hpp>

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace Korvel {

const char* Exception::what() const noexcept {
    if (const std::string* description = boost::get_error_info<TagDescription>(*this))
        return description->c_str();
    return "Korvel::Exception";
}

std::string GetCallStack() {
    constexpr int maxFrames = 64;
    void* frames[maxFrames];
    const int count = backtrace(frames, maxFrames);
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    // Frame 0 is this function.
    for (int i = 1; i < count; ++i) {
        text += symbols ? symbols.get()[i] : "?";
        text += '\n';
    }
    return text;
}

}  // namespace Korvel
