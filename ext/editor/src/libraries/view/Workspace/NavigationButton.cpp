#include "NavigationButton.h"

NavigationButton::NavigationButton(QWidget* parent) : QToolButton(parent) {}
