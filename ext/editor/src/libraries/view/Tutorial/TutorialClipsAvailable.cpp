#include "TutorialClipsAvailable.h"

#include "Callout.h"

#include <QtWidgets/QLabel>

TutorialClipsAvailable::TutorialClipsAvailable(QWidget* parent)
    : TutorialWidget(parent),
      editPanelArrow_(Callout::make(this, "editPanelArrow")),
      toolsArrow_(Callout::make(this, "toolsArrow")),
      exportArrow_(Callout::make(this, "exportArrow")) {
    highlightWidgets(
        {QStringLiteral("navigationPanel"), QStringLiteral("editPanel"), QStringLiteral("exportButton")});
    TutorialClipsAvailable::retranslate();
}

QString TutorialClipsAvailable::tutorialName() const { return QStringLiteral("PAGE_2"); }

void TutorialClipsAvailable::adjustPositions() {
    TutorialWidget::adjustPositions();
    using Callout::Side;
    placeCallout(toolsArrow_, outlinedRect(QStringLiteral("navigationPanel")), {Side::Right, Side::Below});
    placeCallout(editPanelArrow_, outlinedRect(QStringLiteral("editPanel")), {Side::Right, Side::Above, Side::Below});
    // Over the timeline's end, its right edge less its margin on the export
    // button's middle; else above or left of the button.
    const QRect exportButton = outlinedRect(QStringLiteral("exportButton"));
    const QWidget* timeline = findTutorialWidget(QStringLiteral("timelineView"));
    const QRect timelineRect = timeline ? mapRectToParent(timeline) : QRect();
    exportArrow_->adjustSize();
    const QSize size = exportArrow_->size();
    const QPoint atTimeline(rectByID(QStringLiteral("exportButton")).center().x() +
                                exportArrow_->contentsMargins().left() - (size.width() - 1),
                            timelineRect.bottom() - (size.height() - 1));
    placeCallout(exportArrow_,
                 QList<QRect>{QRect(atTimeline, size)} + Callout::around(size, exportButton, {Side::Above, Side::Left}),
                 exportButton);
}

void TutorialClipsAvailable::retranslate() {
    Callout::setText(editPanelArrow_, "TutorialClipsAvailable", "Editing tools");
    Callout::setText(toolsArrow_, "TutorialClipsAvailable", "Libraries and special effects");
    Callout::setText(exportArrow_, "TutorialClipsAvailable", "Click here to save your project as a video file");
}
