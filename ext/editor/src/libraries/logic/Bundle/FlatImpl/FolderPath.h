#pragma once

class QString;

namespace Bundle::FolderPath {

// The file of the folder bundle `folder` that `name` names, or a null string
// when it would lie outside the folder: a name that leaves the bundle (see
// IsInsideName), or a path through a link that leads out of the folder. For
// a file that does not exist yet, its nearest existing folder must lie
// inside.
QString Inside(const QString& folder, const QString& name);

}  // namespace Bundle::FolderPath
