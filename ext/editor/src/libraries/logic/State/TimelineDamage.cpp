#include "logic/State/TimelineDamage.h"

#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipTiming.h>
#include <interface/Timeline/Object.h>
#include <interface/Types/String.h>

#include <QtCore/QString>

namespace State {

namespace {

bool isTrack(TrackTypes::TrackType track) {
    switch (track) {
    case TrackTypes::MainVideo:
    case TrackTypes::OverlayVideo:
    case TrackTypes::LinkedAudio:
    case TrackTypes::SecondAudio:
    case TrackTypes::Titles:
    case TrackTypes::MainAudio:
        return true;
    case TrackTypes::None:
        break;
    }
    return false;
}

bool isTime(long long time) {
    return time >= 0 && time <= kLatestClipTime;
}

QString clipDamage(const Timeline::ClipTiming& timing) {
    if (!isTrack(timing.track))
        return QStringLiteral("stands on the track %1, which does not exist").arg(int(timing.track));
    if (!isTime(timing.timestamp))
        return QStringLiteral("starts at %1 ms").arg(timing.timestamp);
    if (!isTime(timing.duration))
        return QStringLiteral("lasts %1 ms").arg(timing.duration);
    // Both are at most kLatestClipTime, so the sum does not overflow.
    if (!isTime(timing.timestamp + timing.duration))
        return QStringLiteral("ends at %1 ms").arg(timing.timestamp + timing.duration);
    return QString();
}

}  // namespace

QString TimelineDamage(const QString& path, const Timeline::Object& timeline) {
    for (const auto& entry : timeline.clips) {
        const Timeline::Clip* clip = entry.first;
        const QString problem = clip ? clipDamage(entry.second) : QStringLiteral("is missing");
        if (problem.isEmpty())
            continue;
        const QString name = clip && clip->name ? QStringLiteral(" \"%1\"").arg(*clip->name) : QString();
        return QStringLiteral("The project file %1 is damaged: its clip%2 %3").arg(path, name, problem);
    }
    return QString();
}

}  // namespace State
