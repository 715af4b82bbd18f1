#include "ToolPanel.h"

#include "LiteralText.h"
#include "SliderDrags.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAction>

ToolPanel::ToolPanel(QWidget* parent)
    : QWidget(parent), menuAction_(new QAction(this)), activityAction_(new QAction(this)) {
    new SliderDrags(this);
    activityAction_->setCheckable(true);
    connect(this, &ToolPanel::enabledChanged, menuAction_, [this](bool enabled) {
        menuAction_->setEnabled(enabled);
        menuAction_->setVisible(enabled);
    });
    // A tool's title is plain text: an "&" in it is no mnemonic.
    connect(this, &ToolPanel::headerTextChanged, menuAction_,
            [this](const QString& text) { menuAction_->setText(literalText(text)); });
    // A widget disabled by its parent hears no change: say it anyway.
    const bool wasEnabled = isEnabled();
    setEnabled(false);
    if (!wasEnabled)
        emit enabledChanged(false);
}

ToolPanel::~ToolPanel() = default;

QString ToolPanel::headerText() const { return headerText_; }

void ToolPanel::setHeaderText(const QString& text) {
    headerText_ = text;
    emit headerTextChanged(text);
}

QAction* ToolPanel::menuAction() const { return menuAction_; }
QAction* ToolPanel::activityAction() const { return activityAction_; }

const Editor::Object* ToolPanel::editor() const { return nullptr; }

void ToolPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        emit enabledChanged(isEnabled());
}
