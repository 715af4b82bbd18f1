#include "view/Export/LeftOutFiles.h"

#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <engine/core/UnreadableFiles.h>

#include <QtCore/QFileInfo>

#include <algorithm>
#include <vector>

QStringList leftOutFiles(const Timeline::Object* timeline) {
    QStringList paths;
    if (!timeline)
        return paths;
    std::vector<std::pair<long long, const Timeline::Clip*>> clips;
    for (const auto& [clip, timing] : timeline->clips)
        clips.emplace_back(timing.timestamp, clip);
    std::stable_sort(clips.begin(), clips.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [at, clip] : clips) {
        const Media::File* file = clip->file;
        if (!file || !file->path || file->path->isEmpty())
            continue;
        const QString path = *file->path;
        const bool lost = file->isFailed || !QFileInfo::exists(path) ||
                          Korvel::Core::UnreadableFiles::Instance().IsUnreadable(path.toStdString());
        if (lost && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}
