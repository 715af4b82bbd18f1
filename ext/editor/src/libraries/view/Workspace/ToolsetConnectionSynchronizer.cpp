#include "ToolsetConnectionSynchronizer.h"

#include <view/Tools/ToolPanel.h>

#include <QtWidgets/QCheckBox>

ToolsetWidget::ConnectionSynchronizer::ConnectionSynchronizer(QCheckBox* checkBox)
    : QObject(checkBox), checkBox_(checkBox) {}

void ToolsetWidget::ConnectionSynchronizer::reconnect(ToolPanel* panel) {
    panel_ = panel;
    checkBox_->disconnect();
    disconnect(panel, &ToolPanel::stateChanged, this, &ConnectionSynchronizer::updateState);
    updateState();
    connect(panel, &ToolPanel::stateChanged, this, &ConnectionSynchronizer::updateState);
    connect(checkBox_, &QCheckBox::stateChanged, panel, [this, panel] {
        if (!checkBox_->isChecked())
            panel->clear();
    });
}

void ToolsetWidget::ConnectionSynchronizer::updateState() {
    if (!panel_)
        return;
    const bool applied = panel_->isApplied();
    const bool wasBlocked = checkBox_->blockSignals(true);
    checkBox_->setChecked(applied);
    checkBox_->setVisible(applied);
    checkBox_->blockSignals(wasBlocked);
}
