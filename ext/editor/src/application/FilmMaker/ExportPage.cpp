#include "FilmMaker/ExportPage.h"

#include <logic/Timeline/Cloner.h>
#include <widgets/KLabel.h>

#include <qtaids/HoverGroup.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtGui/QRegion>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace FilmMaker {

namespace {

QHBoxLayout* actionRow(QWidget* parent, QToolButton*& button, const char* buttonName, const char* event,
                       KLabel*& label, const char* labelName) {
    auto* row = new QHBoxLayout;
    row->setSpacing(32);
    button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setProperty("statisticsEvent", QString::fromLatin1(event));
    row->addWidget(button);
    label = new KLabel(parent);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setEliding(true);
    // The label grows with the page, beside the spacers that centre the
    // rows: its shown text, elided to its width, never holds it narrow.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(label);
    return row;
}

}  // namespace

void Ui_ExportPage::setupUi(QWidget* page) {
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("ExportPage"));
    page->resize(556, 366);
    auto* outer = new QHBoxLayout(page);
    outer->setSpacing(0);
    outer->setContentsMargins(16, 16, 16, 16);
    mainFrame = new QFrame(page);
    mainFrame->setObjectName(QStringLiteral("mainFrame"));
    mainFrame->setFrameShape(QFrame::StyledPanel);
    mainFrame->setFrameShadow(QFrame::Raised);
    auto* inner = new QHBoxLayout(mainFrame);
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* rows = new QVBoxLayout;
    rows->setSpacing(65);
    rows->setContentsMargins(0, 65, 0, 65);
    rows->addLayout(actionRow(mainFrame, saveButton, "saveButton", "WU_EXPORT_VIDEO", saveLabel, "saveLabel"), 1);
    rows->addLayout(actionRow(mainFrame, editButton, "editButton", "WU_ADVANCED_EDIT", editLabel, "editLabel"), 1);
    rows->addLayout(
        actionRow(mainFrame, uploadButton, "uploadButton", "WU_SHARE_VIDEO", uploadLabel, "uploadLabel"), 1);
    inner->addLayout(rows);
    inner->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addWidget(mainFrame);
    retranslateUi(page);
}

void Ui_ExportPage::retranslateUi(QWidget* page) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("ExportPage", text); };
    page->setWindowTitle(tr("Form"));
    saveLabel->setOriginalText(tr("Export current project"));
    editLabel->setOriginalText(tr("Advanced editing"));
    uploadLabel->setOriginalText(tr("Upload to the internet"));
}

ExportPage::ExportPage(QWidget* parent) : AbstractPage(parent), ui_(std::make_unique<Ui_ExportPage>()) {
    ui_->setupUi(this);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(ui_->editButton, AdvancedEditing);
    group->addButton(ui_->saveButton, ExportProject);
    group->addButton(ui_->uploadButton, Upload);
    connect(group, &QButtonGroup::idClicked, this, &ExportPage::act);
    const std::pair<QToolButton*, KLabel*> rows[] = {
        {ui_->saveButton, ui_->saveLabel}, {ui_->editButton, ui_->editLabel}, {ui_->uploadButton, ui_->uploadLabel}};
    for (const auto& [button, label] : rows) {
        connect(label, &KLabel::clicked, button, &QToolButton::click);
        auto* hover = new Korvel::Util::HoverGroup(this);
        hover->addItem(button);
        hover->addItem(label);
    }
    maskButtons();
}

ExportPage::~ExportPage() = default;

void ExportPage::maskButtons() {
    for (QToolButton* button : {ui_->saveButton, ui_->editButton, ui_->uploadButton}) {
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->setMask(QRegion(QRect(-1, -1, button->width() + 2, button->height() + 2), QRegion::Ellipse));
    }
}

void ExportPage::showEvent(QShowEvent* event) {
    // The buttons have their laid-out size only now.
    maskButtons();
    AbstractPage::showEvent(event);
}

void ExportPage::act(int code) {
    if (exportTimeline_ && previewTimeline_)
        Timeline::Cloner(exportTimeline_).cloneFrom(previewTimeline_);
    emit finish(code);
}

}  // namespace FilmMaker
