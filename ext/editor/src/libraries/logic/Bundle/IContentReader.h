#pragma once

class QByteArray;
class QString;

namespace Bundle {

// Reads the named contents of one bundle (a zip or a folder). Names are
// relative, with "/" between folder and file.
class IContentReader {
public:
    virtual ~IContentReader() = default;

    // Fills `content` with the whole content and returns true; returns false
    // and leaves `content` as it was when the content can't be read. Never
    // throws.
    virtual bool GetContent(const QString& name, QByteArray& content) const = 0;
};

}  // namespace Bundle
