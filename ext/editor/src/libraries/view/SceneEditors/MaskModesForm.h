#pragma once

class QHBoxLayout;
class QToolButton;
class QWidget;

// The shape and method buttons that both mask panels build into their
// host's container.
class Ui_MaskModes {
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QToolButton* square = nullptr;
    QToolButton* round = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QToolButton* blur = nullptr;
    QToolButton* matte = nullptr;

protected:
    // The container and its buttons up to matte; a form adds its own
    // method buttons to horizontalLayout_5, then calls finishRows.
    void setupRows(QWidget* container, const char* name, int width);
    void finishRows();
    void translateRows(QWidget* container, const char* context);
};
