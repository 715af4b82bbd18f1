// Parses arbitrary bytes as a media file, as the program parses each file a
// user adds: the engine opens it, a picture is decoded where the container
// gives no frame size, and the tracks are listed. Any outcome of the parse
// is fine; crashes, hangs and leaks are not.
#include "FuzzInput.h"

#include <media/FileParserImpl.h>

#include <engine/core/CoreManager.h>
#include <engine/source/SourceCache.h>

#include <interface/Types/String.h>

extern "C" {
#include <libavutil/cpu.h>
}

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzInput::quietApplication(argc, argv);
    // One core, as a fuzzing run has: each decoder then decodes on the
    // calling thread instead of starting threads of its own for every input.
    av_cpu_force_count(1);
    // Each input is read for itself. Kept, an input's description would
    // stand for the next one of the same size written in the same tick of
    // the file system's clock, and would be freed during the next run.
    Korvel::FF::SourceCache::Instance().SetCapacity(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input = FuzzInput::write(FuzzInput::scratch(), QStringLiteral("input.media"), data, size);
    Core::FileParserImpl parser(Types::String(input), Korvel::Core::CoreManager::Instance());
    parser.execute();
    return 0;
}
