#include "appaids/ExternalStimulus.h"

#include <algorithm>

namespace Korvel::ExternalStimulus {

void ActionStorage::Add(const Action& action) {
    waiting_.push_back(action);
}

void ActionStorage::Remove(const std::string& id) {
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [&](const Action& action) { return action.id == id; }),
                   waiting_.end());
}

bool ActionStorage::IsEmpty() const {
    return waiting_.empty();
}

bool ActionStorage::IsBusy() const {
    return busy_;
}

void ActionStorage::ExecAll() {
    std::deque<Action> running;
    running.swap(waiting_);
    busy_ = true;
    struct Done {
        bool& busy;
        ~Done() { busy = false; }
    } done{busy_};
    for (const Action& action : running)
        if (action.operation)
            action.operation();
}

}  // namespace Korvel::ExternalStimulus
