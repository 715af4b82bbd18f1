#pragma once

#include <logic/Bundle/IContentWriter.h>

#include <QtCore/QString>

namespace Bundle {

// Writes the files of a folder bundle; holds no file open between calls.
// A write that fails leaves the files written before in place.
class FlatWriter : public IContentWriter {
public:
    // Creates the folder when nothing exists at its path; a failure to do
    // so shows at the first AddContent.
    explicit FlatWriter(const QString& folder);

    // Writes (or overwrites) the file folder/name, creating its sub-folders.
    // Throws Korvel::Exception when the file can't be written, and for a
    // name that leads out of the folder (see FolderPath::Inside).
    bool AddContent(const QString& name, const QByteArray& content) override;

private:
    const QString folder_;
};

}  // namespace Bundle
