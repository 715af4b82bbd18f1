#include "TutorialEditorStart.h"

#include "Callout.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

TutorialEditorStart::TutorialEditorStart(QWidget* parent)
    : TutorialWidget(parent),
      addFilesArrow_(Callout::make(this, "addFilesArrow")),
      timelineArrow_(Callout::make(this, "timelineArrow")),
      videoCamArrow_(Callout::make(this, "videoCamArrow")) {
    highlightWidgets({QStringLiteral("addMediaButton"), QStringLiteral("recordVideoButton"),
                      QStringLiteral("timelineView")});
    TutorialEditorStart::retranslate();
}

QString TutorialEditorStart::tutorialName() const { return QStringLiteral("PAGE_1"); }

void TutorialEditorStart::adjustPositions() {
    TutorialWidget::adjustPositions();
    const QRect add = rectByID(QStringLiteral("addMediaButton"));
    // Below the whole group of import buttons, so that it covers none of
    // them nor the callout beside the record button.
    QRect buttons = add;
    if (const QWidget* addButton = findTutorialWidget(QStringLiteral("addMediaButton")))
        for (const QAbstractButton* button : addButton->parentWidget()->findChildren<QAbstractButton*>(
                 QString(), Qt::FindDirectChildrenOnly))
            if (button->isVisible())
                buttons |= mapRectToParent(button);
    addFilesArrow_->adjustSize();
    addFilesArrow_->move(add.center().x(), buttons.bottom() + 1);
    const QRect record = rectByID(QStringLiteral("recordVideoButton"));
    Callout::besideRight(videoCamArrow_, record);
    const QRect timeline = rectByID(QStringLiteral("timelineView"));
    timelineArrow_->adjustSize();
    timelineArrow_->move(timeline.center().x() - (timelineArrow_->width() - 1) / 2,
                         timeline.center().y() - (timelineArrow_->height() - 1) / 2);
}

void TutorialEditorStart::retranslate() {
    Callout::setText(addFilesArrow_, "TutorialEditorStart", "Add videos, photos, and audio files");
    Callout::setText(timelineArrow_, "TutorialEditorStart",
                     "All your clips will appear on the Timeline, where you can arrange them");
    Callout::setText(videoCamArrow_, "TutorialEditorStart", "Capture videos from a camera");
}
