#pragma once

class QString;

namespace Timeline {
class Object;
}

namespace State {

// The latest time, in milliseconds, that a loaded clip may reach: far past
// any real project (about 34 years), far below where time arithmetic
// overflows.
constexpr long long kLatestClipTime = 1LL << 40;

// Why a timeline read from the project file `path` can't be opened, or an
// empty text when it can: a clip that is null, stands on a track that does
// not exist, or starts, lasts or ends outside 0 to kLatestClipTime.
QString TimelineDamage(const QString& path, const Timeline::Object& timeline);

}  // namespace State
