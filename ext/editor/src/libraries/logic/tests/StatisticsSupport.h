#pragma once

#include "SettingsSandbox.h"

#include <TestHttpServerThread.h>

#include <interface/Message/View.h>
#include <interface/PubSub/Publisher.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Statistics {
class Controller;
}

namespace StatisticsTest {

struct Event {
    std::string name;
    std::map<std::string, std::string> parameters;
};

// Settings stores, the tracker's address on a local server and the
// statistics controller of one run.
class Bench {
public:
    Bench();
    ~Bench();

    // The user's choice in the preferences.
    void consent(bool allowed);
    // Starts and ends a run of the controller.
    void start();
    void stop();

    // Every event the server received, in order.
    std::vector<Event> events();
    // The names only.
    std::vector<std::string> names();
    // The events of the run but the lifecycle ones.
    std::vector<Event> usage();

    SettingsSandbox sandbox;
    TestHttpServerThread server;
    std::unique_ptr<Statistics::Controller> controller;
};

// Owns objects of T as a model controller does.
template <class T>
class Owner : public Message::View<T> {
public:
    Owner() : PubSub::Agent("Owner") {}
    void own(T* object) { this->doAdd(object, true); }
    void drop(const T* object) { this->doRemove(object); }
    typename Message::View<T>::SetterChain edit(const T* object) { return this->change(object); }
};

// Publishes one message as the editor's views do.
template <class M>
void publish(const M& message) {
    struct Publisher : PubSub::Publisher<M> {
        Publisher() : PubSub::Agent("Publisher") {}
    } publisher;
    PubSub::publish(message);
}

}  // namespace StatisticsTest
