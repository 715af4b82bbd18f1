#pragma once

class QByteArray;
class QString;

namespace Bundle {

// Writes the named contents of one bundle (a zip or a folder). Names are
// relative, with "/" between folder and file.
class IContentWriter {
public:
    virtual ~IContentWriter() = default;

    // Stores `content` under `name`; throws Korvel::Exception on failure and
    // never returns false.
    virtual bool AddContent(const QString& name, const QByteArray& content) = 0;
};

}  // namespace Bundle
