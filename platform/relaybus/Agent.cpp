#include "relaybus/Agent.h"

#include <utility>

namespace PubSub {

Agent::Agent(std::string name) : primary_(true), name_(std::move(name)) {}

Agent::Agent(const Agent& other) : primary_(false), name_(other.name_) {}

Agent::Agent() : primary_(false) {}

Agent::~Agent() = default;

}  // namespace PubSub
