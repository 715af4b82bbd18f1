#include "view/Timeline/TimelineWidgetForm.h"

#include "view/Timeline/TimelineGraphicsView.h"
#include "view/Timeline/TimelineRuler.h"

#include <QtCore/QMetaObject>
#include <QtCore/QVariant>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

void Ui_TimelineWidget::setupUi(QFrame* widget) {
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("TimelineWidget"));
    widget->resize(963, 402);
    widget->setWindowTitle(QString());
    widget->setLineWidth(0);

    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setSpacing(0);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    rulerBackgroundFrame = new QFrame(widget);
    rulerBackgroundFrame->setObjectName(QStringLiteral("rulerBackgroundFrame"));
    QSizePolicy fixedHeight(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fixedHeight.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    rulerBackgroundFrame->setSizePolicy(fixedHeight);
    rulerBackgroundFrame->setFrameShape(QFrame::NoFrame);
    rulerBackgroundFrame->setFrameShadow(QFrame::Raised);
    rulerBackgroundFrame->setLineWidth(0);
    gridLayout_3 = new QGridLayout(rulerBackgroundFrame);
    gridLayout_3->setSpacing(0);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setContentsMargins(62, 0, 0, 0);
    ruler = new TimelineRuler(rulerBackgroundFrame);
    ruler->setObjectName(QStringLiteral("ruler"));
    ruler->setSizePolicy(fixedHeight);
    ruler->setMinimumSize(QSize(0, 23));
    ruler->setMaximumSize(QSize(16777215, 40));
    gridLayout_3->addWidget(ruler, 0, 0, 1, 1);
    verticalLayout->addWidget(rulerBackgroundFrame);

    timelineView = new TimelineGraphicsView(widget);
    timelineView->setObjectName(QStringLiteral("timelineView"));
    timelineView->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
    timelineView->setMouseTracking(true);
    timelineView->setFrameShape(QFrame::NoFrame);
    timelineView->setLineWidth(0);
    timelineView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    timelineView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    timelineView->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    timelineView->setResizeAnchor(QGraphicsView::AnchorViewCenter);
    timelineView->setProperty("tutorialID", QVariant(QStringLiteral("timelineView")));
    verticalLayout->addWidget(timelineView);

    QMetaObject::connectSlotsByName(widget);
}
