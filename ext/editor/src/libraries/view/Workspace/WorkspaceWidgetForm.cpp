#include "WorkspaceWidgetForm.h"

#include "ToolsetWidget.h"
#include "VoiceOverWidget.h"

#include <view/Collection/CollectionWidgets.h>
#include <view/Collection/ImportCollectionWidget.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// A page of the stack with its grid and its centred title.
QWidget* page(QStackedWidget* stack, const char* name, const char* gridName, QGridLayout*& grid, const char* labelName,
              QLabel*& title, int titleColumns = 1) {
    auto* made = new QWidget();
    made->setObjectName(QString::fromLatin1(name));
    grid = new QGridLayout(made);
    grid->setObjectName(QString::fromLatin1(gridName));
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(13);
    grid->setContentsMargins(16, 11, 9, 16);
    grid->setRowStretch(1, 1);
    title = new QLabel(made);
    title->setObjectName(QString::fromLatin1(labelName));
    title->setAlignment(Qt::AlignCenter);
    title->setProperty("styleHint", QStringLiteral("title"));
    grid->addWidget(title, 0, 0, 1, titleColumns);
    stack->addWidget(made);
    return made;
}

QToolButton* button(QWidget* parent, const char* name) {
    auto* made = new QToolButton(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return made;
}

// A button that starts the companion application of the tag while it can.
QToolButton* companionButton(QWidget* parent, const char* name, const char* tag) {
    QToolButton* made = button(parent, name);
    made->setProperty("integrationTag", QString::fromLatin1(tag));
    made->setProperty("condition", QString::fromLatin1(tag));
    return made;
}

// The collection widget of a page, in row 1 under the title.
template <class Widget>
Widget* collection(QWidget* page, QGridLayout* grid, const char* name, int columns = 1) {
    auto* made = new Widget(page);
    made->setObjectName(QString::fromLatin1(name));
    grid->addWidget(made, 1, 0, 1, columns);
    return made;
}

}  // namespace

void Ui_WorkspaceWidget::setupUi(QWidget* workspace) {
    if (workspace->objectName().isEmpty())
        workspace->setObjectName(QStringLiteral("WorkspaceWidget"));
    workspace->resize(572, 433);
    workspace->setWindowTitle(QString());
    verticalLayout = new QVBoxLayout(workspace);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    stack = new QStackedWidget(workspace);
    stack->setObjectName(QStringLiteral("stack"));
    verticalLayout->addWidget(stack);

    addMediaPage = page(stack, "addMediaPage", "gridLayout", gridLayout, "addMediaLabel", addMediaLabel, 5);
    addMediaCollection = collection<ImportCollectionWidget>(addMediaPage, gridLayout, "addMediaCollection", 5);
    addMediaWidget = new QWidget(addMediaPage);
    addMediaWidget->setObjectName(QStringLiteral("addMediaWidget"));
    gridLayout_7 = new QGridLayout(addMediaWidget);
    gridLayout_7->setObjectName(QStringLiteral("gridLayout_7"));
    gridLayout_7->setSpacing(16);
    gridLayout_7->setContentsMargins(0, 0, 0, 0);
    addMediaButton = button(addMediaWidget, "addMediaButton");
    addMediaButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addMediaButton->setProperty("tutorialID", QStringLiteral("addMediaButton"));
    gridLayout_7->addWidget(addMediaButton, 0, 0);
    recordVideoButton = companionButton(addMediaWidget, "recordVideoButton", "tessivo");
    recordVideoButton->setProperty("tutorialID", QStringLiteral("recordVideoButton"));
    recordVideoButton->setProperty("statisticsEvent", QStringLiteral("TESSIVO_CLICKED"));
    gridLayout_7->addWidget(recordVideoButton, 0, 1);
    gridLayout_7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    addDirectoryButton = button(addMediaWidget, "addDirectoryButton");
    addDirectoryButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addDirectoryButton->setProperty("statisticsEvent", QStringLiteral("FOLDER_ADD_CLICKED"));
    gridLayout_7->addWidget(addDirectoryButton, 1, 0);
    captureScreencastButton = companionButton(addMediaWidget, "captureScreencastButton", "vessaro");
    gridLayout_7->addWidget(captureScreencastButton, 1, 1);
    gridLayout_7->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    gridLayout->addWidget(addMediaWidget, 2, 0, 1, 5);

    transitionCollectionPage = page(stack, "transitionCollectionPage", "gridLayout_3", gridLayout_3,
                                    "transitoinCollectionLabel", transitoinCollectionLabel);
    transitionCollection =
        collection<TransitionCollectionWidget>(transitionCollectionPage, gridLayout_3, "transitionCollection");
    titleCollectionPage =
        page(stack, "titleCollectionPage", "gridLayout_4", gridLayout_4, "titleCollectionLabel", titleCollectionLabel);
    tileCollection = collection<TitleCollectionWidget>(titleCollectionPage, gridLayout_4, "tileCollection");
    calloutCollectionPage = page(stack, "calloutCollectionPage", "gridLayout_8", gridLayout_8,
                                 "calloutCollectionLabel", calloutCollectionLabel);
    calloutCollection = collection<CalloutCollectionWidget>(calloutCollectionPage, gridLayout_8, "calloutCollection");
    stickerCollectionPage = page(stack, "stickerCollectionPage", "gridLayout_9", gridLayout_9,
                                 "stickerCollectionLabel", stickerCollectionLabel);
    stickerCollection = collection<StickerCollectionWidget>(stickerCollectionPage, gridLayout_9, "stickerCollection");

    voiceOverPage = page(stack, "voiceOverPage", "gridLayout_2", gridLayout_2, "voiceOverPageLabel", voiceOverPageLabel);
    voiceOverWidget = new VoiceOverWidget(voiceOverPage);
    voiceOverWidget->setObjectName(QStringLiteral("voiceOverWidget"));
    gridLayout_2->addWidget(voiceOverWidget, 1, 0);

    effectsCollectionPage = page(stack, "effectsCollectionPage", "gridLayout_5", gridLayout_5, "label", label);
    effectsCollection = collection<EffectCollectionWidget>(effectsCollectionPage, gridLayout_5, "effectsCollection");

    redactingToolsPage = page(stack, "redactingToolsPage", "gridLayout_6", gridLayout_6, "label_3", label_3);
    toolsFrame = new ToolsetWidget(redactingToolsPage);
    toolsFrame->setObjectName(QStringLiteral("toolsFrame"));
    gridLayout_6->addWidget(toolsFrame, 1, 0);

    retranslateUi(workspace);
    stack->setCurrentIndex(0);
}

void Ui_WorkspaceWidget::retranslateUi(QWidget*) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("WorkspaceWidget", text); };
    addMediaLabel->setText(tr("Import media files"));
    addMediaButton->setToolTip(tr("Add video, audio and image files."));
    addMediaButton->setText(tr("Add files"));
    recordVideoButton->setToolTip(tr("Record Video from external device."));
    recordVideoButton->setText(tr("Record Video"));
    addDirectoryButton->setToolTip(tr("Add all media files from a folder."));
    addDirectoryButton->setText(tr("Add folder"));
    captureScreencastButton->setToolTip(tr("Record media from screen."));
    captureScreencastButton->setText(tr("Capture Screencast"));
    transitoinCollectionLabel->setText(tr("Add transitions"));
    titleCollectionLabel->setText(tr("Add titles"));
    calloutCollectionLabel->setText(tr("Callouts"));
    stickerCollectionLabel->setText(tr("Stickers"));
    voiceOverPageLabel->setText(tr("Record audio"));
    label->setText(tr("Add effects"));
    label_3->setText(tr("Tools for selected clip"));
}
