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
    using Callout::Side;
    // The import buttons beside the highlighted ones: the callouts cover
    // none of them either.
    QRect group = outlinedRect(QStringLiteral("addMediaButton"));
    QList<QRect> buttons;
    if (const QWidget* addButton = findTutorialWidget(QStringLiteral("addMediaButton")))
        for (const QAbstractButton* button : addButton->parentWidget()->findChildren<QAbstractButton*>(
                 QString(), Qt::FindDirectChildrenOnly))
            if (button->isVisible()) {
                buttons << mapRectToParent(button);
                group |= buttons.back();
            }
    placeCallout(videoCamArrow_, outlinedRect(QStringLiteral("recordVideoButton")),
                 {Side::Right, Side::Above, Side::Below, Side::Left}, buttons);
    // Below the whole group of import buttons, which the add-files button heads.
    placeCallout(addFilesArrow_, group, {Side::Below, Side::Above, Side::Left, Side::Right}, buttons);
    placeCallout(timelineArrow_, outlinedRect(QStringLiteral("timelineView")), {Side::Over, Side::Above}, buttons);
}

void TutorialEditorStart::retranslate() {
    Callout::setText(addFilesArrow_, "TutorialEditorStart", "Add videos, photos, and audio files");
    Callout::setText(timelineArrow_, "TutorialEditorStart",
                     "All your clips will appear on the Timeline, where you can arrange them");
    Callout::setText(videoCamArrow_, "TutorialEditorStart", "Capture videos from a camera");
}
