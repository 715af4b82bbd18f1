#pragma once

#include <QtCore/QString>

namespace Export {

// The path of an export named `name` in `folder` with the preset's
// `extension` (without the dot), cleaned. A name that already ends with the
// extension, in any case, keeps it as it is instead of getting it twice.
QString outputFilePath(const QString& folder, const QString& name, const QString& extension);

}  // namespace Export
