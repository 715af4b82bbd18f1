#pragma once

class QEvent;
class QWidget;

// Escape, Return and Enter do nothing in a wizard: they neither close it
// nor press one of its buttons.
class WizardKeys {
public:
    // Keeps every push button below `wizard` from answering Return and
    // Enter, so that those keys reach the wizard itself even when a
    // button has the focus.
    static void releaseButtons(QWidget* wizard);
    // Whether the event is a press of one of the keys that the wizard swallows.
    static bool swallows(const QEvent* event);
};
