#pragma once

#include <QtWidgets/QSpinBox>

// A spin box that, with `editableInFocus`, takes the wheel only while it
// has the focus.
class KSpinBox : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(bool editableInFocus READ isEditableInFocus WRITE setEditableInFocus)

public:
    explicit KSpinBox(QWidget* parent = nullptr) : QSpinBox(parent) {}

    bool isEditableInFocus() const { return editableInFocus_; }
    void setEditableInFocus(bool on) { editableInFocus_ = on; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    bool editableInFocus_ = false;
};
