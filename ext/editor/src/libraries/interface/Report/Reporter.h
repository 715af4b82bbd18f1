#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/Report/Details/ProgressViewBase.h>

namespace Types {
class String;
}

namespace Report {

class Object;
class Info;
class Warning;
class Error;

// A party that runs long operations: it publishes their progress objects
// through its view (asks for them to be added, changes and removes them),
// learns through canceled() when the user cancels one, and sends messages
// for the user. The most derived class names the agent.
class Reporter : public Details::ProgressViewBase, public PubSub::Publisher<Info, Warning, Error> {
public:
    // The one routing object of the report channel, created on first use and
    // kept until the process ends.
    static const Object* globalReport();

    // Publish a notice or a failure with the two texts, which need to live
    // only for the call; return once every receiver has handled it.
    void inform(const Types::String* title, const Types::String* text);
    void fault(const Types::String* title, const Types::String* text);

    using Details::ProgressViewBase::progressChanged;
    // Calls canceled() when the change sets isCanceled.
    void progressChanged(const Progress* progress, const Progress* before, const Progress* after) override;

    // A followed progress object has been cancelled: the operation should
    // stop and remove it.
    virtual void canceled(const Progress* progress) {}
};

}  // namespace Report
