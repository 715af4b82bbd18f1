#pragma once

#include "ToolsetWidget.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QCheckBox;

// Binds the editor page's applied check box to the open panel: the box is
// shown, checked, exactly while the panel's effect is applied, and
// unchecking it takes the effect off.
class ToolsetWidget::ConnectionSynchronizer : public QObject {
public:
    explicit ConnectionSynchronizer(QCheckBox* checkBox);

    void reconnect(ToolPanel* panel);
    void updateState();

private:
    QCheckBox* checkBox_;
    QPointer<ToolPanel> panel_;
};
