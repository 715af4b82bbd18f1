#pragma once

class QWidget;

// Connects the clicks of tagged widgets to usage events: a widget whose
// dynamic property "statisticsEvent" is set reports a click as a
// Statistics::WidgetInteractionNotification of that name. Clickable labels
// report clicks while clickable; check boxes with "statisticsCheckboxState"
// only clicks that leave them in that state; push, radio and tool buttons
// clicks of a button that is not checkable or becomes checked. Widgets of
// other classes (subclasses too) are left alone. A parse connects what is
// tagged at that moment, again each time. GUI thread only.
class StatisticsWidgetsParser {
public:
    // The widget and every widget below it, parents first.
    void parseWidgets(QWidget* root);
    // The widget alone.
    void parseWidget(QWidget* widget);
};
