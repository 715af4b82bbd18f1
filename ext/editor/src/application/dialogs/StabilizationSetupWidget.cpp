#include "dialogs/StabilizationSetupWidget.h"

#include "dialogs/StabilizationSetupWidgetForm.h"

#include <widgets/ExpandClickFilter.h>
#include <widgets/KComboBox.h>
#include <widgets/KCustomSlider.h>

#include <interface/Stabilization/Object.h>

#include <qtaids/HoverGroup.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPropertyAnimation>
#include <QtGui/QCursor>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

#include <tuple>

namespace {

QString translated(const char* text) { return QCoreApplication::translate("QWidget", text); }

struct Zooming {
    const char* text;
    Stabilization::Object::OptimalZooming value;
};
const Zooming zoomings[] = {{QT_TRANSLATE_NOOP("QWidget", "Disabled"), Stabilization::Object::Disabled},
                            {QT_TRANSLATE_NOOP("QWidget", "Static"), Stabilization::Object::Static},
                            {QT_TRANSLATE_NOOP("QWidget", "Adaptive"), Stabilization::Object::Adaptive}};

}  // namespace

StabilizationSetupWidget::StabilizationSetupWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui_StabilizationSetupWidget>()) {
    ui->setupUi(this);
    ui->advancedParams->setMaximumHeight(0);
    animation = new QPropertyAnimation(ui->advancedParams, "maximumHeight", this);
    animation->setDuration(100);
    expandAction = new QAction(this);
    expandAction->setCheckable(true);
    auto* hover = new Korvel::Util::HoverGroup(this);
    hover->addItem(ui->expandButton);
    hover->addItem(ui->frameExpand);
    new ExpandClickFilter(ui->expandButton, ui->frameExpand);
    connect(expandAction, &QAction::toggled, this, &StabilizationSetupWidget::startAnimation);
    connect(animation, &QPropertyAnimation::finished, this, &StabilizationSetupWidget::onFinished);
    connect(ui->expandButton, &QToolButton::clicked, expandAction, &QAction::toggle);
    fillSettings();
    for (KCustomSlider* slider : {ui->shakiness, ui->accuracy, ui->stepsize, ui->smoothing})
        connect(slider, &QSlider::valueChanged, this, &StabilizationSetupWidget::applyChanges);
    connect(ui->optzoom, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &StabilizationSetupWidget::applyChanges);
    ui->startButton->setEnabled(false);
    ui->startButton->installEventFilter(this);
    connect(ui->startButton, &QPushButton::clicked, this, &StabilizationSetupWidget::stabilizationStart);
    retranslate();
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &StabilizationSetupWidget::stabilizationSave);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &StabilizationSetupWidget::stabilizationCancel);
    connect(ui->stabilizeHelp, &QToolButton::clicked, this, &StabilizationSetupWidget::showStabilizeHelp);
}

StabilizationSetupWidget::~StabilizationSetupWidget() = default;

bool StabilizationSetupWidget::differ(const Stabilization::Object& a, const Stabilization::Object& b) {
    return std::tie(a.shakiness, a.accuracy, a.stepsize, a.smoothing, a.optzoom, a.sourcePositionOriginal,
                    a.sourceDurationOriginal, a.pathOriginal, a.pathStabilized) !=
           std::tie(b.shakiness, b.accuracy, b.stepsize, b.smoothing, b.optzoom, b.sourcePositionOriginal,
                    b.sourceDurationOriginal, b.pathOriginal, b.pathStabilized);
}

void StabilizationSetupWidget::setStabilization(Stabilization::Object* settings, bool isNew) {
    editedSettings = settings;
    if (isNew || !settings)
        snapshot.reset();
    else
        snapshot = std::make_unique<Stabilization::Object>(*settings);
    displaySettings();
}

bool StabilizationSetupWidget::isExpanded() const { return expandAction->isChecked(); }

void StabilizationSetupWidget::setExpanded(bool e) {
    if (expandAction->isChecked() != e)
        expandAction->setChecked(e);
}

void StabilizationSetupWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslate();
        fitStartButton();
    }
    QWidget::changeEvent(event);
}

bool StabilizationSetupWidget::eventFilter(QObject* watched, QEvent* event) {
    // The style sheet sets its least width as the button is polished.
    if (watched == ui->startButton && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange))
        fitStartButton();
    return QWidget::eventFilter(watched, event);
}

void StabilizationSetupWidget::fitStartButton() {
    ui->startButton->setMinimumWidth(ui->startButton->sizeHint().width());
}

void StabilizationSetupWidget::retranslate() {
    QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    ok->setText(translated("Apply to Timeline"));
    ok->setToolTip(translated("Stabilize the clip and close the window."));
    for (int i = 0; i < optzoomItems.size(); ++i) {
        optzoomItems[i].first = translated(zoomings[i].text);
        ui->optzoom->setItemText(i, optzoomItems[i].first);
    }
}

void StabilizationSetupWidget::fillSettings() {
    if (!optzoomItems.isEmpty())
        return;
    const bool blocked = ui->optzoom->blockSignals(true);
    for (const Zooming& zooming : zoomings) {
        optzoomItems.append({translated(zooming.text), zooming.value});
        ui->optzoom->addItem(optzoomItems.last().first, optzoomItems.last().second);
    }
    ui->optzoom->blockSignals(blocked);
}

bool StabilizationSetupWidget::startWanted() const {
    return !snapshot || (snapshot.get() != editedSettings && differ(*snapshot, *editedSettings));
}

void StabilizationSetupWidget::displaySettings() {
    if (!editedSettings)
        return;
    updating = true;
    ui->shakiness->setValue(editedSettings->shakiness);
    ui->accuracy->setValue(editedSettings->accuracy);
    ui->stepsize->setValue(editedSettings->stepsize);
    ui->smoothing->setValue(editedSettings->smoothing);
    const int index = ui->optzoom->findData(static_cast<int>(editedSettings->optzoom));
    ui->optzoom->setCurrentIndex(index < 0 ? 0 : index);
    ui->startButton->setEnabled(startWanted());
    updating = false;
}

void StabilizationSetupWidget::applyChanges() {
    if (updating || !editedSettings)
        return;
    editedSettings->shakiness = ui->shakiness->value();
    editedSettings->accuracy = ui->accuracy->value();
    editedSettings->stepsize = ui->stepsize->value();
    editedSettings->smoothing = ui->smoothing->value();
    editedSettings->optzoom = static_cast<Stabilization::Object::OptimalZooming>(ui->optzoom->currentData().toInt());
    if (startWanted())
        ui->startButton->setEnabled(true);
}

void StabilizationSetupWidget::startAnimation(bool expand) {
    const int height = ui->advancedParams->sizeHint().height();
    animation->setStartValue(expand ? 0 : height);
    animation->setEndValue(expand ? height : 0);
    animation->start();
}

void StabilizationSetupWidget::onFinished() {
    const bool open = isExpanded();
    ui->expandButton->setProperty("styleHint", open ? QStringLiteral("up") : QStringLiteral("down"));
    style()->unpolish(ui->expandButton);
    style()->polish(ui->expandButton);
    emit expanded(open);
}

void StabilizationSetupWidget::showStabilizeHelp() {
    QToolTip::showText(QCursor::pos(),
                       translated("Stabilization removes shakiness of video frames.\nSelect stabilization Accuracy (can "
                          "affect speed) and Shakiness level (1 to 10)\n and press Start stabilization "
                          "button.\nPress Apply to replace source video on timeline with the stabilized one"),
                       ui->stabilizeHelp);
}
