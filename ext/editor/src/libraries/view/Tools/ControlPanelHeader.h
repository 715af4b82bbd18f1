#pragma once

#include <QtWidgets/QFrame>

class QPushButton;

// The header of one tool in a list of tools: the button that opens the
// tool and the button that marks (and takes off) the tool's effect.
class ControlPanelHeader : public QFrame {
    Q_OBJECT
public:
    explicit ControlPanelHeader(QWidget* parent = nullptr);

    void setText(const QString& text);
    // Marks the applied button through its "applied" property.
    void setApplied(bool applied);

signals:
    // The tool is to be opened.
    void activated();
    // The tool's effect is to be taken off.
    void resetRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void onAppliedReleased();

    QPushButton* expandButton_;
    QPushButton* appliedButton_;
};
