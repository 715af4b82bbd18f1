#include "PlayerStyling.h"

#include <stagetools/EditorStylingObject.h>

namespace {

const QColor kLine(255, 255, 255);
const QColor kAccent(0x41, 0x85, 0xdc);
const QColor kHandleLine(0x2b, 0x2f, 0x36);
const QColor kVeil(0, 0, 0, 128);

}  // namespace

StylingObject* makePlayerStyling(QObject* parent) {
    auto* styling = new EditorStylingObject(parent);
    styling->penWidth = 1.5;
    styling->handleSize_ = 10;
    styling->brushColor0 = Qt::white;
    styling->brushColor0Highlighted = kAccent;
    styling->penColor0 = kHandleLine;
    styling->penColor0Highlighted = kHandleLine;
    styling->penColor1 = kLine;
    styling->penColor1Highlighted = kAccent;
    styling->penColor2 = kLine;
    styling->penColor2Highlighted = kAccent;
    styling->brushColor4 = kVeil;
    styling->rebuildMap();
    return styling;
}
