#pragma once

#include <stagetools/StageToolsExport.h>

#include <sceneframes/StylingObject.h>

#include <QtGui/QColor>

#include <map>
#include <utility>

// The styling the player view gives the editing scene's decorations: its
// creator fills the colours, the pen width and the handle size, then calls
// rebuildMap(); lookups give the table of the last rebuild.
//   style 0: solid brushColor0 fill, penColor0 line
//   style 1: no brush, penColor1 line
//   style 2: no fill, penColor2 line
//   style 3: no fill, penColor1 line dashed {4, 4}
//   style 4: solid brushColor4 fill (shading), no pen
// Every pen is cosmetic, of width penWidth.
class STAGETOOLS_EXPORT EditorStylingObject : public StylingObject {
    Q_OBJECT
public:
    explicit EditorStylingObject(QObject* parent = nullptr) : StylingObject(parent) {}

    // A style without an entry gives a default brush or pen; without
    // highlightPens a pen lookup ignores the highlighted flag.
    QBrush brush(StylingObject::Style style, bool highlighted) const override;
    QPen pen(StylingObject::Style style, bool highlighted) const override;
    int handleSize() const override;

    void rebuildMap();

    bool highlightPens = true;
    double penWidth = 0;
    int handleSize_ = 0;
    QColor brushColor0, brushColor0Highlighted;
    QColor penColor0, penColor0Highlighted;
    QColor penColor2, penColor2Highlighted;
    QColor penColor1, penColor1Highlighted;
    QColor brushColor4;

private:
    std::map<StylingObject::Style, std::pair<QBrush, QBrush>> brushes_;
    std::map<StylingObject::Style, std::pair<QPen, QPen>> pens_;
};
