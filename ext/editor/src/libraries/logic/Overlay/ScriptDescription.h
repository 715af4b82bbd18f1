#pragma once

#include <logic/Overlay/SceneTiming.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>

class QGraphicsScene;

namespace Overlay {
class Preset;
}

// A title script: builds a whole preset into a scene over a timing, and the
// script roles it offers for its elements.
class ScriptDescription {
public:
    using Function = std::function<void(const Overlay::Preset&, const SceneTiming&, QGraphicsScene*)>;

    ScriptDescription(Function script, const QStringList& roles) : script(std::move(script)), roles(roles) {}

    Function script;
    QStringList roles;
};

namespace TitleHelper {

// The title scripts by identifier; filled once by TitleOverlayProvider.
extern std::map<QString, ScriptDescription> scriptMap;

}  // namespace TitleHelper
