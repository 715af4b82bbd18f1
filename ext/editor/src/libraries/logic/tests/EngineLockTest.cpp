#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>

namespace {

using namespace EngineTest;
using namespace std::chrono_literals;

// The engine's three locked objects, each read from a thread of the
// processing engine.
struct Reader {
    const char* name;
    std::function<long long(Composition::EngineVideo&)> read;
};

const Reader readers[] = {
    {"output", [](Composition::EngineVideo& engine) { return engine.output->GetDuration(); }},
    {"upperMap", [](Composition::EngineVideo& engine) { return engine.upperMap->GetDuration(); }},
    {"mainMap", [](Composition::EngineVideo& engine) { return engine.mainMap->GetDuration(); }},
};

class EngineLocking : public testing::Test {
protected:
    void SetUp() override { composed.rebuild({{0, 1000, 16, solid(RED, 1'000'000)}}); }

    std::future<long long> readElsewhere(const Reader& reader) {
        return std::async(std::launch::async, [this, &reader] { return reader.read(*composed.engine); });
    }

    Composed composed{1000};
};

TEST_F(EngineLocking, HoldsReadersOnOtherThreadsOffUntilUnlocked) {
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        std::future<long long> pending;
        {
            Composition::EngineLock lock(*composed.engine);
            // The locking thread itself goes on using the engine.
            EXPECT_EQ(reader.read(*composed.engine), 1'000'000);
            pending = readElsewhere(reader);
            EXPECT_EQ(pending.wait_for(200ms), std::future_status::timeout);
        }
        ASSERT_EQ(pending.wait_for(10s), std::future_status::ready);
        EXPECT_EQ(pending.get(), 1'000'000);
    }
}

TEST_F(EngineLocking, IsReleasedWhenARebuildThrows) {
    EXPECT_THROW(
        {
            Composition::EngineLock lock(*composed.engine);
            composed.engine->fillers.clear();
            throw std::runtime_error("rebuild failed");
        },
        std::runtime_error);
    for (const Reader& reader : readers) {
        auto pending = readElsewhere(reader);
        ASSERT_EQ(pending.wait_for(10s), std::future_status::ready) << reader.name << " stays locked";
        pending.get();
    }
}

TEST_F(EngineLocking, NestsOnTheLockingThread) {
    {
        Composition::EngineLock outer(*composed.engine);
        Composition::EngineLock inner(*composed.engine);
    }
    auto pending = readElsewhere(readers[0]);
    ASSERT_EQ(pending.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(pending.get(), 1'000'000);
}

}  // namespace
