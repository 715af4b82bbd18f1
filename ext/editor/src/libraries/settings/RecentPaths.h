#pragma once

#include <QtCore/QStringList>

// The stored lists of recent projects and of export output folders. Paths
// are cleaned when stored and when read; order, duplicates and length are
// the callers' business.
namespace Filesystem {

// The stored recent projects that still exist as project files.
QStringList recentProjects();
void saveRecentProjects(const QStringList& paths);

// The stored output folders, whether or not they exist.
QStringList lastUsedOutputDirectories();
void saveLastUsedOutputDirectories(const QStringList& paths);

}  // namespace Filesystem
