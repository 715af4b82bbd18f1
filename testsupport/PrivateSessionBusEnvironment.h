#pragma once

// A private session bus for the whole test program, made when its tests
// begin (before anything connects to a session bus) and ended after them.
// A program lists it once: TestSupport::PrivateSessionBusEnvironment::add().

#include "PrivateSessionBus.h"

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

class PrivateSessionBusEnvironment : public testing::Environment {
public:
    void SetUp() override {
        bus = std::make_unique<PrivateSessionBus>();
        ASSERT_FALSE(bus->address().isEmpty()) << bus->error().toStdString();
    }
    void TearDown() override { bus.reset(); }

    // The program's environment, registered on the first call.
    static PrivateSessionBusEnvironment& add() {
        static auto* environment =
            static_cast<PrivateSessionBusEnvironment*>(testing::AddGlobalTestEnvironment(new PrivateSessionBusEnvironment));
        return *environment;
    }

    std::unique_ptr<PrivateSessionBus> bus;
};

}  // namespace TestSupport
