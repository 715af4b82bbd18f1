#pragma once

#include <logic/Bundle/IContentReader.h>

#include <QtCore/QString>

namespace Bundle {

// Reads the files of a folder bundle; holds no file open between calls.
class FlatReader : public IContentReader {
public:
    explicit FlatReader(const QString& folder);

    // The file folder/name; false when it can't be opened, and for a name
    // that leads out of the folder (see FolderPath::Inside).
    bool GetContent(const QString& name, QByteArray& content) const override;

private:
    const QString folder_;
};

}  // namespace Bundle
