#include "logic/Bundle/FlatImpl/FlatReader.h"

#include "logic/Bundle/FlatImpl/FolderPath.h"

#include <QtCore/QFile>

namespace Bundle {

FlatReader::FlatReader(const QString& folder) : folder_(folder) {}

bool FlatReader::GetContent(const QString& name, QByteArray& content) const {
    const QString path = FolderPath::Inside(folder_, name);
    if (path.isNull())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    content.swap(bytes);
    return true;
}

}  // namespace Bundle
