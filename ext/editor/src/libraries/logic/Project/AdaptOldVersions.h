#pragma once

class QByteArray;

namespace Project {

// The archive version that new project files state.
constexpr int kCurrentVersion = 23;

// Brings the archive `xml` of a project file of `version` to the current
// version, before its objects are read. A project of the current version
// passes unchanged. Older versions can't be migrated yet and newer ones are
// not known: both throw Korvel::Exception naming the version, and leave the
// bytes as they were.
void adaptOldVersions(int version, QByteArray& xml);

}  // namespace Project
