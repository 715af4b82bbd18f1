#include "engine/ff/OpenInput.h"

#include "engine/ProcException.h"
#include "engine/ff/FFError.h"

#include <basekit/ioPath.h>

#include <sys/stat.h>

namespace Korvel::FF {

FormatContextPtr OpenInput(const ioPath& path, const AVInputFormat* format) {
    const std::string& name = path.string();
    struct stat found {};
    // A missing file is left to FFmpeg, which names it so.
    if (::stat(name.c_str(), &found) == 0 && !S_ISREG(found.st_mode))
        KORVEL_THROW_PROC(Proc::ProcException(), Proc::TE_INPUT_CORRUPTED,
                          "Can not open file \"" + name + "\": it is not a regular file");
    AVFormatContext* opened = nullptr;
    if (const int error = avformat_open_input(&opened, ("file:" + name).c_str(), format, nullptr); error < 0)
        ThrowError(error, "Can not open file \"" + name + "\"");
    return FormatContextPtr(opened);
}

}  // namespace Korvel::FF
