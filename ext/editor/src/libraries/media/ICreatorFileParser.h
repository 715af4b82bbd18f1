#pragma once

namespace Types {
class String;
}

namespace Media {

class FileParser;

// Makes file parsers.
class ICreatorFileParser {
public:
    // A new parser of the file at `path`; the caller owns it until it hands
    // it to the task queue.
    virtual FileParser* CreateFileParser(const Types::String& path) = 0;
    virtual ~ICreatorFileParser() = default;
};

}  // namespace Media
