#include "EditorStylingObject.h"

QBrush EditorStylingObject::brush(StylingObject::Style style, bool highlighted) const {
    const auto found = brushes_.find(style);
    if (found == brushes_.end())
        return QBrush();
    return highlighted ? found->second.second : found->second.first;
}

QPen EditorStylingObject::pen(StylingObject::Style style, bool highlighted) const {
    const auto found = pens_.find(style);
    if (found == pens_.end())
        return QPen();
    return highlighted && highlightPens ? found->second.second : found->second.first;
}

int EditorStylingObject::handleSize() const {
    return handleSize_;
}

void EditorStylingObject::rebuildMap() {
    brushes_.clear();
    pens_.clear();
    brushes_[HandleStyle] = {QBrush(brushColor0), QBrush(brushColor0Highlighted)};
    brushes_[OutlineStyle] = {QBrush(Qt::NoBrush), QBrush(Qt::NoBrush)};
    brushes_[GuideStyle] = {QBrush(Qt::NoBrush), QBrush(Qt::NoBrush)};
    brushes_[ShadingStyle] = {QBrush(brushColor4), QBrush(brushColor4)};
    pens_[HandleStyle] = {QPen(penColor0), QPen(penColor0Highlighted)};
    pens_[FrameStyle] = {QPen(penColor1), QPen(penColor1Highlighted)};
    pens_[OutlineStyle] = {QPen(penColor2), QPen(penColor2Highlighted)};
    pens_[GuideStyle] = {QPen(penColor1), QPen(penColor1Highlighted)};
    for (auto& entry : pens_) {
        for (QPen* pen : {&entry.second.first, &entry.second.second}) {
            pen->setWidthF(penWidth);
            pen->setCosmetic(true);
        }
    }
    for (QPen* pen : {&pens_[GuideStyle].first, &pens_[GuideStyle].second}) {
        pen->setStyle(Qt::DashLine);
        pen->setDashPattern({4, 4});
    }
}
