#pragma once

#include <memory>
#include <string>

namespace PubSub {

// Names an endpoint. A principal agent is named by its own class; an agent
// built from another one acts for it and copies its name.
class Agent {
public:
    explicit Agent(std::string name);
    Agent(const Agent& other);
    Agent& operator=(const Agent&) = delete;
    virtual ~Agent();

    const std::string& name() const;
    bool primary() const { return primary_; }

protected:
    // For the endpoint base classes, whose constructors never build the
    // agent: the most-derived class names it.
    Agent();

private:
    bool primary_;
    // Shared by the agents that act for this one; null for none.
    std::shared_ptr<const std::string> name_;
};

}  // namespace PubSub
