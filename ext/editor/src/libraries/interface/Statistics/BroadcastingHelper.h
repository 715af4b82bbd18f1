#pragma once

#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>

#include <string>

namespace Statistics {

// The statistics sender of an editor: the editor stores what it applied in
// `value` and sets `pending`; send() reports it once.
template <class T>
class BroadcastingHelper : public PubSub::Publisher<AppliedNotification<T>> {
public:
    explicit BroadcastingHelper(std::string name) : PubSub::Agent(std::move(name)) {}

    // Publishes a copy of `value` when `pending` is set, and clears it.
    void send() {
        if (!pending)
            return;
        PubSub::publish(AppliedNotification<T>(value));
        pending = false;
    }

    T value{};
    bool pending = false;
};

}  // namespace Statistics
