#pragma once

namespace Korvel::Core {

// Where observers of type Observer register. Observers are not owned.
template <class Observer>
class EventPublisher {
public:
    virtual void RegisterEventHandler(Observer* observer) = 0;
    virtual void UnregisterEventHandler(Observer* observer) = 0;
    virtual ~EventPublisher() = default;
};

}  // namespace Korvel::Core
