#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QSlider>

// A slider that, with `editableInFocus`, takes the wheel only while it has
// the focus and swallows the turns that would push past the ends of its
// range.
class KCustomSlider : public QSlider {
    Q_OBJECT
    Q_PROPERTY(bool editableInFocus READ isEditableInFocus WRITE setEditableInFocus)

public:
    explicit KCustomSlider(QWidget* parent = nullptr);

    bool isEditableInFocus() const { return editableInFocus_; }
    void setEditableInFocus(bool on);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    bool editableInFocus_ = false;
    QPointer<QObject> wheelFilter_;
};
