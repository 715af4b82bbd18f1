#include "interface/Serialize/Logger.h"

#include "interface/Serialize/FormatterLog.h"
#include "interface/Serialize/Predeclare.h"
#include "interface/Serialize/SerializerFake.h"

namespace Serialize {

namespace {

// The process-wide dump, kept with what it has printed until the process
// ends. Dumps come from one thread at a time.
FormatterLog& processFormatter() {
    static FormatterLog formatter;
    return formatter;
}

Logger& processLogger() {
    static Logger logger(processFormatter());
    return logger;
}

Logger& processLoggerOn(std::ostream& stream) {
    processFormatter().setStream(&stream);
    return processLogger();
}

}  // namespace

void ILogger::fullDump(std::ostream& stream, const ISerializable* object) {
    Logger& logger = processLoggerOn(stream);
    logger.Forget(object);
    logger & object;
}

void ILogger::hashDump(std::ostream& stream, const ISerializable* object) {
    processLoggerOn(stream) & object;
}

void ILogger::hashDump(std::ostream& stream, const void* pointer) {
    processLoggerOn(stream).formatter()->write(pointer);
}

void Logger::Forget(const ISerializable* object) {
    if (!object)
        return;
    Resolver ownListing;
    Predeclarator header;
    {
        SerializerFake prePass(ownListing, header);
        prePass & object;
    }
    const Predeclare& entry = header.predeclarations.front();
    for (const ObjectId& id : entry.refs) {
        written().forget(id);
        listed().forget(id);
    }
    written().forget(entry.oid);
    listed().forget(entry.oid);
}

}  // namespace Serialize
