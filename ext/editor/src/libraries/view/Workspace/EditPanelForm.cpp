#include "EditPanelForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QVariant>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>

#include <utility>
#include <vector>

namespace {

using Property = std::pair<const char*, const char*>;

// One button of the strip: its field, object name, id, the properties set
// once with the form, and its tooltip.
struct ButtonRow {
    QToolButton* Ui_EditPanel::*field;
    const char* name;
    const char* id;
    std::vector<Property> properties;
    bool checkable;
    const char* tooltip;
};

const std::vector<ButtonRow>& buttonRows() {
    using U = Ui_EditPanel;
    static const std::vector<ButtonRow> rows = {
        {&U::undoButton, "undoButton", "undo", {{"condition", "undo"}}, false, "Undo"},
        {&U::redoButton, "redoButton", "redo", {{"condition", "redo"}}, false, "Redo"},
        {&U::deleteButton, "deleteButton", "delete", {{"condition", "remove"}}, false, "Remove selected video"},
        {&U::splitButton, "splitButton", "split", {{"condition", "split"}}, false, "Split selected video"},
        {&U::rotateButton, "rotateButton", "rotate", {{"condition", "transpose"}}, false, "Rotate selected video"},
        {&U::cropButton, "cropButton", "crop", {{"condition", "onevideoselected"}}, false, "Crop the selected clip"},
        {&U::colorBalanceButton, "colorBalanceButton", "colorBalance", {{"condition", "onevideoselected"}}, false,
         "Color adjustments for the selected clip"},
        {&U::slideShowButton, "slideShowButton", "slideShow",
         {{"condition", "slideshow"}, {"styleHint", "normal"}, {"statisticsEvent", "TRANSITION_WIZARD_CLICKED"}},
         false, "Add transitions to all clips"},
        {&U::voiceOverButton, "voiceOverButton", "voiceOver",
         {{"condition", "voiceover"}, {"statisticsEvent", "AUDIO_RECORD_CLICKED"}}, true,
         "Record a voice-over for your movie. Requires at least one clip on the video track."},
        {&U::editButton, "editButton", "edit", {{"condition", "inspector"}, {"styleHint", "normal"}}, false,
         "Edit selected clips"},
        {&U::audioEditButton, "audioEditButton", "audioEdit", {}, false, "Audio properties"},
        {&U::screenRecordButton, "screenRecordButton", "screenRecord", {{"integrationTag", "vessaro"}}, false,
         "Record media from screen."},
        {&U::videoRecordButton, "videoRecordButton", "videoRecord", {{"integrationTag", "tessivo"}}, false,
         "Record Video from external device."},
    };
    return rows;
}

QString translated(const char* text) { return QCoreApplication::translate("EditPanel", text); }

}  // namespace

void Ui_EditPanel::setupUi(QWidget* panel) {
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("EditPanel"));
    panel->resize(514, 32);
    panel->setWindowTitle(QString());

    horizontalLayout = new QHBoxLayout(panel);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(2, 2, 3, 2);
    frame = new QFrame(panel);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    frame->setProperty("tutorialID", QStringLiteral("editPanel"));
    horizontalLayout_2 = new QHBoxLayout(frame);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(2);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    for (const ButtonRow& row : buttonRows()) {
        auto* button = new QToolButton(frame);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setProperty("id", QString::fromLatin1(row.id));
        for (const auto& [key, value] : row.properties)
            button->setProperty(key, QString::fromLatin1(value));
        button->setCheckable(row.checkable);
        horizontalLayout_2->addWidget(button);
        this->*row.field = button;
    }
    horizontalLayout->addWidget(frame);
    horizontalSpacer = new QSpacerItem(279, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(horizontalSpacer);

    retranslateUi(panel);
    QMetaObject::connectSlotsByName(panel);
}

void Ui_EditPanel::retranslateUi(QWidget* panel) {
    panel->setWindowTitle(QString());
    for (const ButtonRow& row : buttonRows())
        (this->*row.field)->setToolTip(translated(row.tooltip));
    audioEditButton->setProperty("condition", QStringLiteral("audioselected"));
    screenRecordButton->setProperty("condition", QStringLiteral("vessaro"));
    videoRecordButton->setProperty("condition", QStringLiteral("tessivo"));
}
