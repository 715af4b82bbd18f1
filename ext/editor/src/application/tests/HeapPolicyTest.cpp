// The program's heap, as jemalloc runs it with the program's policy.
#include <jemalloc/jemalloc.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

template <class T>
T option(const char* name) {
    T value{};
    std::size_t size = sizeof value;
    EXPECT_EQ(mallctl(name, &value, &size, nullptr, 0), 0) << name;
    return value;
}

long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

TEST(HeapPolicy, TheProgramAllocatesThroughJemallocWithItsPolicy) {
    EXPECT_EQ(option<unsigned>("opt.narenas"), 4u);
    EXPECT_TRUE(option<bool>("opt.background_thread"));
    EXPECT_EQ(option<ssize_t>("opt.dirty_decay_ms"), 1000);
    EXPECT_EQ(option<ssize_t>("opt.muzzy_decay_ms"), 0);

    // malloc itself is jemalloc's: the thread's count of allocated bytes grows.
    const std::uint64_t before = option<std::uint64_t>("thread.allocated");
    void* block = std::malloc(1 << 20);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, 1 << 20);
    EXPECT_GE(option<std::uint64_t>("thread.allocated"), before + (1 << 20));
    std::free(block);
}

// The bytes that the caches of the threads of this thread's arena keep.
std::size_t cachedBytes() {
    std::uint64_t epoch = 1;
    std::size_t size = sizeof epoch;
    EXPECT_EQ(mallctl("epoch", &epoch, &size, &epoch, size), 0);
    const std::string name = "stats.arenas." + std::to_string(option<unsigned>("thread.arena")) + ".tcache_bytes";
    return option<std::size_t>(name.c_str());
}

// Allocates and frees `count` blocks of `bytes`, all held at once.
void churn(std::size_t count, std::size_t bytes) {
    std::vector<char*> blocks;
    blocks.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(bytes)));
        std::memset(blocks.back(), 3, bytes);
    }
    for (char* block : blocks)
        std::free(block);
}

TEST(HeapPolicy, AThreadKeepsFreedSmallBlocksForItselfButNoneOverFourKilobytes) {
    ASSERT_EQ(mallctl("thread.tcache.flush", nullptr, nullptr, nullptr, 0), 0);
    const std::size_t start = cachedBytes();
    churn(64, 16 * 1024);
    const std::size_t afterLarge = cachedBytes();
    // The test's own small blocks come and go meanwhile: less than four of
    // the megabyte's blocks.
    EXPECT_LT(afterLarge, start + 4 * 16 * 1024) << "freed 16 kB blocks stayed in the thread's cache";
    churn(64, 1024);
    EXPECT_GE(cachedBytes(), afterLarge + 1024) << "freed 1 kB blocks went back to the arena";
}

TEST(HeapPolicy, MemoryFreedGoesBackToTheSystemWithinSecondsWithoutFurtherAllocation) {
    const long start = residentKb();
    ASSERT_GT(start, 0);
    // Small blocks, as a project's objects are: they live inside the arenas.
    constexpr std::size_t blockSize = 2000;
    constexpr std::size_t blocks = 256u * 1024 * 1024 / blockSize;
    std::vector<char*> held;
    held.reserve(blocks);
    for (std::size_t i = 0; i < blocks; ++i) {
        held.push_back(static_cast<char*>(std::malloc(blockSize)));
        std::memset(held.back(), 7, blockSize);
    }
    const long grown = residentKb();
    EXPECT_GT(grown, start + 200 * 1024);
    for (char* block : held)
        std::free(block);
    held = {};

    // Nothing is allocated meanwhile: only jemalloc's own threads can
    // give the pages back.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    long now = residentKb();
    while (now > start + 64 * 1024 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        now = residentKb();
    }
    EXPECT_LE(now, start + 64 * 1024) << "resident " << start << " kB at the start, " << grown
                                      << " kB with the blocks, " << now << " kB after they went";
}

}  // namespace
