#include "NavigationPanelForm.h"

#include "NavigationButton.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QVariant>

#include <vector>

namespace {

struct NavigationRow {
    NavigationButton* Ui_NavigationPanel::*field;
    const char* objectName;
    const char* id;
    int top;
    const char* tutorialId;
    const char* tooltip;
    const char* name;
};

const std::vector<NavigationRow>& navigationRows() {
    using U = Ui_NavigationPanel;
    static const std::vector<NavigationRow> rows = {
        {&U::toolButton_01, "toolButton_01", "media", 9, nullptr, "Media tooltip", "Media"},
        {&U::toolButton_02, "toolButton_02", "transitions", 37, "transitionsButton", "Transitions tooltip",
         "Transitions"},
        {&U::toolButton_03, "toolButton_03", "titles", 65, "titlesButton", "Titles tooltip", "Titles"},
        {&U::toolButton_04, "toolButton_04", "callouts", 93, "calloutsButton", "Callouts tooltip", "Callouts"},
        {&U::toolButton_05, "toolButton_05", "effects", 149, "effectsButton", "Effects tooltip", "Effects"},
        {&U::toolButton_06, "toolButton_06", "panzoom", 177, nullptr, "Pan and Zoom tooltip", "Pan and Zoom"},
        {&U::toolButton_07, "toolButton_07", "highlightconceal", 205, nullptr, "Highlight and Conceal tooltip",
         "Highlight and Conceal"},
        {&U::toolButton_08, "toolButton_08", "animation", 233, nullptr, "Animation tooltip", "Animation"},
        {&U::toolButton_09, "toolButton_09", "chromakey", 261, nullptr, "Chroma Key tooltip", "Chroma Key"},
        {&U::toolButton_10, "toolButton_10", "stabilize", 289, nullptr, "Stabilization tooltip", "Stabilization"},
        {&U::toolButton_11, "toolButton_11", "more", 317, nullptr, "More tooltip", "More"},
        {&U::toolButton_12, "toolButton_12", "stickers", 121, "stickersButton", "Stickers tooltip", "Stickers"},
    };
    return rows;
}

QString navigationText(const char* text) { return QCoreApplication::translate("NavigationPanel", text); }

}  // namespace

void Ui_NavigationPanel::setupUi(QWidget* panel) {
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("NavigationPanel"));
    panel->resize(98, 348);
    panel->setWindowTitle(QString());
    panel->setProperty("tutorialID", QStringLiteral("navigationPanel"));
    for (const NavigationRow& row : navigationRows()) {
        auto* button = new NavigationButton(panel);
        button->setObjectName(QString::fromLatin1(row.objectName));
        button->setGeometry(9, row.top, 23, 22);
        button->setId(QString::fromLatin1(row.id));
        if (row.tutorialId)
            button->setProperty("tutorialID", QString::fromLatin1(row.tutorialId));
        this->*row.field = button;
    }
    retranslateUi(panel);
    QMetaObject::connectSlotsByName(panel);
}

void Ui_NavigationPanel::retranslateUi(QWidget* panel) {
    panel->setWindowTitle(QString());
    for (const NavigationRow& row : navigationRows()) {
        NavigationButton* button = this->*row.field;
        button->setToolTip(navigationText(row.tooltip));
        button->setName(navigationText(row.name));
    }
}
