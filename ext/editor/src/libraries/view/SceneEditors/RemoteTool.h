#pragma once

#include "CensorPlayerPanelForm.h"

#include <QtWidgets/QWidget>

// A mask panel's bar, shown on the player while the panel holds the
// player's edit area.
class RemoteTool : public QWidget {
public:
    explicit RemoteTool(QWidget* parent = nullptr);

    void retranslate();

    Ui_CensorPlayerPanel ui;
};
