#pragma once

#include <QtCore/QStringList>

#include <string>

// Helpers of the file dialogs over the format library's groups.
namespace Filesystem {

// The group's extension patterns without those of the DVD group.
QStringList getGroupExtList(const std::string& group);

// Takes the DVD files out of the paths and returns them; both lists keep
// their order.
QStringList filterFilesFromDVD(QStringList& paths);

}  // namespace Filesystem
