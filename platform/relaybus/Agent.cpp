#include "relaybus/Agent.h"

#include <utility>

namespace PubSub {

Agent::Agent(std::string name) : primary_(true), name_(std::make_shared<const std::string>(std::move(name))) {}

Agent::Agent(const Agent& other) : primary_(false), name_(other.name_) {}

Agent::Agent() : primary_(false) {}

Agent::~Agent() = default;

const std::string& Agent::name() const {
    static const std::string none;
    return name_ ? *name_ : none;
}

}  // namespace PubSub
