#include "util/Scheduler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

namespace Korvel::Util::Details {

void postScheduleRequest(QObject* receiver) {
    QCoreApplication::postEvent(receiver, new QEvent(QEvent::User), Qt::NormalEventPriority);
}

}  // namespace Korvel::Util::Details
