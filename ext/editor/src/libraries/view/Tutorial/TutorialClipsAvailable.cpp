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
    Callout::besideRight(toolsArrow_, rectByID(QStringLiteral("navigationPanel")));
    Callout::besideRight(editPanelArrow_, rectByID(QStringLiteral("editPanel")));
    const QRect exportButton = rectByID(QStringLiteral("exportButton"));
    const QWidget* timeline = findTutorialWidget(QStringLiteral("timelineView"));
    const QRect timelineRect = timeline ? mapRectToParent(timeline) : QRect();
    exportArrow_->adjustSize();
    exportArrow_->move(exportButton.center().x() + exportArrow_->contentsMargins().left() - (exportArrow_->width() - 1),
                       timelineRect.bottom() - (exportArrow_->height() - 1));
}

void TutorialClipsAvailable::retranslate() {
    Callout::setText(editPanelArrow_, "TutorialClipsAvailable", "Editing tools");
    Callout::setText(toolsArrow_, "TutorialClipsAvailable", "Libraries and special effects");
    Callout::setText(exportArrow_, "TutorialClipsAvailable", "Click here to save your project as a video file");
}
