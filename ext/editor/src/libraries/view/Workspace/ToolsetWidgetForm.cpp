#include "ToolsetWidgetForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

template <class Layout>
Layout* layoutOn(QWidget* widget, const char* name) {
    auto* layout = new Layout(widget);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QWidget* page(QStackedWidget* stack, const char* name) {
    auto* widget = new QWidget();
    widget->setObjectName(QString::fromLatin1(name));
    stack->addWidget(widget);
    return widget;
}

QToolButton* tab(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// A header list in a scroll area without scroll bars, beside the bar shown
// in their place.
QScrollArea* headerArea(QWidget* parent, const char* areaName, const char* listName, const char* layoutName,
                        QWidget*& list, QVBoxLayout*& listLayout) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(QString::fromLatin1(areaName));
    area->setFrameShape(QFrame::NoFrame);
    area->setLineWidth(0);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    list = new QWidget();
    list->setObjectName(QString::fromLatin1(listName));
    listLayout = layoutOn<QVBoxLayout>(list, layoutName);
    listLayout->setSpacing(0);
    area->setWidget(list);
    return area;
}

}  // namespace

void Ui_ToolsetWidget::setupUi(QWidget* toolset) {
    if (toolset->objectName().isEmpty())
        toolset->setObjectName(QStringLiteral("ToolsetWidget"));
    toolset->resize(622, 611);
    toolset->setMinimumSize(238, 255);
    toolset->setWindowTitle(QString());

    gridLayout = layoutOn<QGridLayout>(toolset, "gridLayout");
    pageStack = new QStackedWidget(toolset);
    pageStack->setObjectName(QStringLiteral("pageStack"));
    gridLayout->addWidget(pageStack, 0, 0);

    emptyPage = page(pageStack, "emptyPage");
    verticalLayout_3 = new QVBoxLayout(emptyPage);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    conditionLabel = new QLabel(emptyPage);
    conditionLabel->setObjectName(QStringLiteral("conditionLabel"));
    verticalLayout_3->addWidget(conditionLabel);
    verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    toolsPage = page(pageStack, "toolsPage");
    verticalLayout_4 = layoutOn<QVBoxLayout>(toolsPage, "verticalLayout_4");
    editorsStack = new QStackedWidget(toolsPage);
    editorsStack->setObjectName(QStringLiteral("editorsStack"));
    verticalLayout_4->addWidget(editorsStack);

    headersPage = page(editorsStack, "headersPage");
    verticalLayout_5 = layoutOn<QVBoxLayout>(headersPage, "verticalLayout_5");
    verticalLayout_5->setSpacing(0);
    horizontalLayout_9 = new QHBoxLayout();
    horizontalLayout_9->setObjectName(QStringLiteral("horizontalLayout_9"));
    horizontalLayout_9->setSpacing(0);
    videoTab = tab(headersPage, "videoTab");
    videoTab->setChecked(true);
    horizontalLayout_9->addWidget(videoTab);
    audioTab = tab(headersPage, "audioTab");
    horizontalLayout_9->addWidget(audioTab);
    horizontalLayout_9->addItem(new QSpacerItem(16, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    verticalLayout_5->addLayout(horizontalLayout_9);

    headersStack = new QStackedWidget(headersPage);
    headersStack->setObjectName(QStringLiteral("headersStack"));
    verticalLayout_5->addWidget(headersStack);

    video = page(headersStack, "video");
    gridLayout_2 = layoutOn<QGridLayout>(video, "gridLayout_2");
    gridLayout_2->setHorizontalSpacing(8);
    videoArea = headerArea(video, "videoArea", "videoHeadersList", "verticalLayout", videoHeadersList, verticalLayout);
    gridLayout_2->addWidget(videoArea, 0, 0);
    videoScrollBar = new QScrollBar(Qt::Vertical, video);
    videoScrollBar->setObjectName(QStringLiteral("videoScrollBar"));
    videoScrollBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    gridLayout_2->addWidget(videoScrollBar, 0, 1);

    audio = page(headersStack, "audio");
    gridLayout_3 = layoutOn<QGridLayout>(audio, "gridLayout_3");
    gridLayout_3->setHorizontalSpacing(8);
    audioArea = headerArea(audio, "audioArea", "audioHeadersList", "verticalLayout_2", audioHeadersList, verticalLayout_2);
    gridLayout_3->addWidget(audioArea, 0, 0);
    audioScrollBar = new QScrollBar(Qt::Vertical, audio);
    audioScrollBar->setObjectName(QStringLiteral("audioScrollBar"));
    gridLayout_3->addWidget(audioScrollBar, 0, 1);

    editorPage = page(editorsStack, "editorPage");
    verticalLayout_6 = layoutOn<QVBoxLayout>(editorPage, "verticalLayout_6");
    verticalLayout_6->setSpacing(0);
    editorHeaderFrame = new QFrame(editorPage);
    editorHeaderFrame->setObjectName(QStringLiteral("editorHeaderFrame"));
    editorHeaderFrame->setFrameShape(QFrame::NoFrame);
    editorHeaderFrame->setFrameShadow(QFrame::Raised);
    horizontalLayout = new QHBoxLayout(editorHeaderFrame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(12);
    horizontalLayout->setContentsMargins(toolset->style()->pixelMetric(QStyle::PM_LayoutLeftMargin), 0, 12, 0);
    backButton = new QToolButton(editorHeaderFrame);
    backButton->setObjectName(QStringLiteral("backButton"));
    horizontalLayout->addWidget(backButton);
    editorHeader = new QLabel(editorHeaderFrame);
    editorHeader->setObjectName(QStringLiteral("editorHeader"));
    horizontalLayout->addWidget(editorHeader);
    appliedCheckBox = new QCheckBox(editorHeaderFrame);
    appliedCheckBox->setObjectName(QStringLiteral("appliedCheckBox"));
    horizontalLayout->addWidget(appliedCheckBox);
    verticalLayout_6->addWidget(editorHeaderFrame);
    toolStack = new QStackedWidget(editorPage);
    toolStack->setObjectName(QStringLiteral("toolStack"));
    verticalLayout_6->addWidget(toolStack);

    retranslateUi(toolset);
    pageStack->setCurrentIndex(0);
    editorsStack->setCurrentIndex(0);
    headersStack->setCurrentIndex(0);
}

void Ui_ToolsetWidget::retranslateUi(QWidget*) {
    conditionLabel->setText(
        QCoreApplication::translate("ToolsetWidget", "Please select one clip on the timeline to use tools on it."));
    videoTab->setText(QCoreApplication::translate("ToolsetWidget", "Video"));
    videoTab->setProperty("styleTag", QStringLiteral("tab"));
    audioTab->setText(QCoreApplication::translate("ToolsetWidget", "Audio"));
    audioTab->setProperty("styleTag", QStringLiteral("tab"));
    appliedCheckBox->setText(QString());
}
