#pragma once

#include <QtCore/QStringList>

namespace Timeline {
class Object;
}

// The media files of the timeline's clips that its film could not show:
// failed to open, gone, or found unreadable by the engine's streams; each
// once, in the order of the clips.
QStringList leftOutFiles(const Timeline::Object* timeline);
