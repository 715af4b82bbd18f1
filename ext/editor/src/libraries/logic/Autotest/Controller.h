#pragma once

#include <interface/Autotest/View.h>

#include <map>

namespace Autotest {

// Owns every test description handed to the model: each gets an engine
// that performs its actions once control is back in the event loop, then
// closes the editor and removes the description. Descriptions still held
// at destruction are removed then, so that their reports are written.
class Controller : private View {
public:
    class Engine;

    Controller();
    ~Controller() override;

    void addRequested(Object* object) override;
    using View::addRequested;

    // Stops following the description and deletes its engine, which
    // removes and deletes the description.
    void removeObject(const Object* object);

private:
    std::map<const Object*, Engine*> engines_;
};

}  // namespace Autotest
