#include "dialogs/HotkeyDialogForm.h"

#include <qtaids/Named.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <utility>
#include <vector>

namespace {

using Korvel::Util::named;

using Row = std::pair<QLabel**, QLineEdit**>;
using Names = std::pair<const char*, const char*>;

// A group: its box with the title label over a grid of label, spacer and
// read-only edit per row.
QVBoxLayout* group(QWidget* parent, const char* boxName, int top, QLabel*& title, const char* titleName,
                   QGridLayout*& grid, const char* gridName, const std::vector<Row>& rows,
                   const std::vector<Names>& names) {
    auto* box = named(new QVBoxLayout(), boxName);
    box->setSpacing(17);
    box->setContentsMargins(15, top, 24, 0);
    title = named(new QLabel(parent), titleName);
    box->addWidget(title);
    grid = named(new QGridLayout(), gridName);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(17, 0, 0, 0);
    for (int r = 0; r < int(rows.size()); ++r) {
        QLabel*& label = *rows[r].first;
        QLineEdit*& edit = *rows[r].second;
        label = named(new QLabel(parent), names[r].first);
        edit = named(new QLineEdit(parent), names[r].second);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, r, 0);
        grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), r, 1);
        grid->addWidget(edit, r, 2);
    }
    box->addLayout(grid);
    return box;
}

}  // namespace

void Ui_HotkeyDialog::setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("HotkeyDialog"));
    dialog->resize(445, 604);
    dialog->setMinimumSize(445, 604);
    verticalLayout = named(new QVBoxLayout(dialog), "verticalLayout");
    verticalLayout->setSpacing(16);
    verticalLayout->setContentsMargins(16, 16, 16, 16);

    scrollArea = named(new QScrollArea(dialog), "scrollArea");
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    scrollAreaWidgetContents = named(new QWidget(), "scrollAreaWidgetContents");
    QWidget* contents = scrollAreaWidgetContents;
    verticalLayout_2 = named(new QVBoxLayout(contents), "verticalLayout_2");
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 39);

    verticalLayout_3 = group(contents, "verticalLayout_3", 26, projectLabel, "projectLabel", gridLayout, "gridLayout",
                             {{&label_2, &openLineEdit},
                              {&label_3, &newLineEdit},
                              {&label_4, &openProjectLineEdit},
                              {&label_5, &saveLineEdit},
                              {&label_6, &saveAsLineEdit}},
                             {{"label_2", "openLineEdit"},
                              {"label_3", "newLineEdit"},
                              {"label_4", "openProjectLineEdit"},
                              {"label_5", "saveLineEdit"},
                              {"label_6", "saveAsLineEdit"}});
    verticalLayout_4 = group(contents, "verticalLayout_4", 33, editLabel, "editLabel", gridLayout_2, "gridLayout_2",
                             {{&label_8, &splitLineEdit}, {&label_9, &freezeLineEdit}, {&label, &addKeyFrameLineEdit}},
                             {{"label_8", "splitLineEdit"}, {"label_9", "freezeLineEdit"}, {"label", "addKeyFrameLineEdit"}});
    verticalLayout_5 = group(contents, "verticalLayout_5", 33, playbackLabel, "playbackLabel", gridLayout_3,
                             "gridLayout_3",
                             {{&label_11, &fullscreenLineEdit},
                              {&label_12, &forwardLineEdit},
                              {&label_13, &backwardLineEdit},
                              {&label_14, &nextFrameLineEdit},
                              {&label_15, &prevFrameLineEdit}},
                             {{"label_11", "fullscreenLineEdit"},
                              {"label_12", "forwardLineEdit"},
                              {"label_13", "backwardLineEdit"},
                              {"label_14", "nextFrameLineEdit"},
                              {"label_15", "prevFrameLineEdit"}});
    for (QVBoxLayout* box : {verticalLayout_3, verticalLayout_4, verticalLayout_5})
        verticalLayout_2->addLayout(box);
    scrollArea->setWidget(contents);
    verticalLayout->addWidget(scrollArea);

    buttonBox = named(new QDialogButtonBox(dialog), "buttonBox");
    buttonBox->setStandardButtons(QDialogButtonBox::Ok);
    verticalLayout->addWidget(buttonBox);

    retranslateUi(dialog);
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_HotkeyDialog::retranslateUi(QDialog* dialog) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("HotkeyDialog", text); };
    dialog->setWindowTitle(tr("Keyboard Shortcuts"));
    const std::vector<std::pair<QLabel*, const char*>> labels = {
        {projectLabel, "Project"},
        {label_2, "Add Media Files..."},
        {label_3, "New Project"},
        {label_4, "Open Project..."},
        {label_5, "Save Project"},
        {label_6, "Save Project As..."},
        {editLabel, "Edit"},
        {label_8, "Split Clip"},
        {label_9, "Insert Freeze Frame"},
        {label, "Add Keyframe"},
        {playbackLabel, "Playback"},
        {label_11, "Toggle Full Screen View"},
        {label_12, "Skip Forward by 0.5 Seconds"},
        {label_13, "Skip Backward by 0.5 Seconds"},
        {label_14, "Next Frame"},
        {label_15, "Previous Frame"},
    };
    for (const auto& [widget, text] : labels)
        widget->setText(tr(text));
    const std::vector<std::pair<QLineEdit*, const char*>> edits = {
        {openLineEdit, "Ctrl+O"},
        {newLineEdit, "Ctrl+N"},
        {openProjectLineEdit, "Ctrl+F"},
        {saveLineEdit, "Ctrl+S"},
        {saveAsLineEdit, "Ctrl+Shift+S"},
        {splitLineEdit, "Ctrl+B"},
        {freezeLineEdit, "Ctrl+E"},
        {addKeyFrameLineEdit, "Ctrl+T"},
        {fullscreenLineEdit, "Alt+Enter"},
        {forwardLineEdit, "Ctrl+Shift+\u2192"},
        {backwardLineEdit, "Ctrl+Shift+\u2190"},
        {nextFrameLineEdit, "Ctrl+\u2192"},
        {prevFrameLineEdit, "Ctrl+\u2190"},
    };
    for (const auto& [widget, text] : edits)
        widget->setText(tr(text));
}
