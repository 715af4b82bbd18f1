#include "interface/Report/Reporter.h"

#include "interface/Report/Messages.h"
#include "interface/Report/Object.h"

namespace Report {

const Object* Reporter::globalReport() {
    static const Object* const channel = new Object();
    return channel;
}

void Reporter::inform(const Types::String* title, const Types::String* text) {
    PubSub::publish(Info(title, text));
}

void Reporter::fault(const Types::String* title, const Types::String* text) {
    PubSub::publish(Error(title, text));
}

void Reporter::progressChanged(const Progress* progress, const Progress* before, const Progress* after) {
    if (!before->isCanceled && after->isCanceled)
        canceled(progress);
}

}  // namespace Report
