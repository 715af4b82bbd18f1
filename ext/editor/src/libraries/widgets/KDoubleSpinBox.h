#pragma once

#include <QtWidgets/QDoubleSpinBox>

// A double spin box that, with `fixupWithStep`, accepts only typed values
// that are multiples of its single step, and, with `editableInFocus`, takes
// the wheel only while it has the focus.
class KDoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT
    Q_PROPERTY(bool fixupWithStep READ fixupWithStep WRITE setFixupWithStep)
    Q_PROPERTY(bool editableInFocus READ isEditableInFocus WRITE setEditableInFocus)

public:
    explicit KDoubleSpinBox(QWidget* parent = nullptr) : QDoubleSpinBox(parent) {}

    // A single step below one unit of the last shown decimal restricts nothing.
    bool fixupWithStep() const { return fixupWithStep_; }
    void setFixupWithStep(bool on) { fixupWithStep_ = on; }
    bool isEditableInFocus() const { return editableInFocus_; }
    void setEditableInFocus(bool on) { editableInFocus_ = on; }

    QValidator::State validate(QString& input, int& pos) const override;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    bool fixupWithStep_ = false;
    bool editableInFocus_ = false;
};
