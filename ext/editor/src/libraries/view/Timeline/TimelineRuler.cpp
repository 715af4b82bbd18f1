#include "view/Timeline/TimelineRuler.h"

TimelineRuler::TimelineRuler(QWidget* parent) : QFrame(parent) {
    setAttribute(Qt::WA_MouseTracking);
}
