#pragma once

class CalloutCollectionWidget;
class EffectCollectionWidget;
class ImportCollectionWidget;
class StickerCollectionWidget;
class TitleCollectionWidget;
class TransitionCollectionWidget;
class QGridLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class ToolsetWidget;
class VoiceOverWidget;

// The form of the workspace: the stack of its eight pages, each a title over
// its content.
class Ui_WorkspaceWidget {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QStackedWidget* stack = nullptr;
    QWidget* addMediaPage = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* addMediaLabel = nullptr;
    ImportCollectionWidget* addMediaCollection = nullptr;
    QWidget* addMediaWidget = nullptr;
    QGridLayout* gridLayout_7 = nullptr;
    QToolButton* addMediaButton = nullptr;
    QToolButton* recordVideoButton = nullptr;
    QToolButton* addDirectoryButton = nullptr;
    QToolButton* captureScreencastButton = nullptr;
    QWidget* transitionCollectionPage = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QLabel* transitoinCollectionLabel = nullptr;
    TransitionCollectionWidget* transitionCollection = nullptr;
    QWidget* titleCollectionPage = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QLabel* titleCollectionLabel = nullptr;
    TitleCollectionWidget* tileCollection = nullptr;
    QWidget* calloutCollectionPage = nullptr;
    QGridLayout* gridLayout_8 = nullptr;
    QLabel* calloutCollectionLabel = nullptr;
    CalloutCollectionWidget* calloutCollection = nullptr;
    QWidget* stickerCollectionPage = nullptr;
    QGridLayout* gridLayout_9 = nullptr;
    QLabel* stickerCollectionLabel = nullptr;
    StickerCollectionWidget* stickerCollection = nullptr;
    QWidget* voiceOverPage = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* voiceOverPageLabel = nullptr;
    VoiceOverWidget* voiceOverWidget = nullptr;
    QWidget* effectsCollectionPage = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    QLabel* label = nullptr;
    EffectCollectionWidget* effectsCollection = nullptr;
    QWidget* redactingToolsPage = nullptr;
    QGridLayout* gridLayout_6 = nullptr;
    QLabel* label_3 = nullptr;
    ToolsetWidget* toolsFrame = nullptr;

    void setupUi(QWidget* workspace);
    void retranslateUi(QWidget* workspace);
};
