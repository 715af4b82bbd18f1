#pragma once

#include <boost/function.hpp>

#include <QtCore/QSizeF>

#include <set>
#include <string>

namespace Editor {
class Object;
}

using SceneSizeDelegate = boost::function<QSizeF(const Editor::Object*)>;

// The largest scene an editor makes; both delegates fit their size into it.
extern const QSizeF s_maxSceneSize;

// The frame size of the session's timeline, or (-1, -1) without one.
SceneSizeDelegate timelineSizeDelegate();

// The displayed frame size of the session's first clip after its rotation
// and crop effects, leaving out the effects named in `excludedEffects`; (-1,
// -1) when the clip has no video track.
SceneSizeDelegate clipSizeDelegate(const std::set<std::string>& excludedEffects);
