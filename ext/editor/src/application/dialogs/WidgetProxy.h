#pragma once

#include <QtCore/QObject>

class QComboBox;
class QLineEdit;

// Keeps a control of the sharing widget in step with the export dialog's
// control it stands for, both ways. Lives as a child of the local control.
template <class Control>
class WidgetProxy : public QObject {
public:
    WidgetProxy(Control* source, Control* local) : QObject(local), source_(source), local_(local) {}

    void makeProxy();

private:
    Control* source_;
    Control* local_;
};

// A line edit copies the text; a combo box its items, current index,
// editability and, when editable, its line edit.
template <>
void WidgetProxy<QLineEdit>::makeProxy();
template <>
void WidgetProxy<QComboBox>::makeProxy();
