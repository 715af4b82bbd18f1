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

namespace Project {

// Puts the project first in the recent projects, dropping an earlier entry
// of the same path and keeping the five most recent. An empty path is
// ignored.
void addToRecent(const QString& path);

}  // namespace Project
