#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

#include <map>
#include <string>

namespace Timeline {
class Object;
}

namespace Statistics {

// The project's features as the export event reports them: file, clip
// and overlay counts, the duration, the effects by tag and whether
// animation, stabilization, speed changes and sample media occur.
// `importKinds` gives the kind of each sample by its location.
std::map<std::string, std::string> projectFeatures(const Timeline::Object& timeline,
                                                   const QMap<QString, int>& importKinds);

}  // namespace Statistics
