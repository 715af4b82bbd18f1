#pragma once

#include <QtCore/QMetaType>

// How a CachedDrawer keeps what it drew. The numbers are stored by callers
// (as the "cacheType" property of their items), so they never change.
enum CacheType {
    // Every paint calls the draw function on the caller's painter: right for
    // items whose scale changes from frame to frame.
    NoCache = 0,
    // The drawing is kept as a picture at the resolution its scene transform
    // asks for and redrawn only when invalidated or when that scale changes.
    SceneScaleCache = 3,
};

Q_DECLARE_METATYPE(CacheType)
