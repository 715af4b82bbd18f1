#pragma once

#include <QtWidgets/QDialog>

// The program's about box: its name and version, and the outside libraries
// it is built on with their licences.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
