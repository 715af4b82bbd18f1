#include <interface/Serialize/Declare.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

using Serialize::ISerializable;
using Serialize::ObjectId;

class Value : public ISerializable {
public:
    std::string GetNameInArchive() const override { return "Value"; }
    void Serialize(Serialize::ISerializer&) const override {}
    void Deserialize(Serialize::IDeserializer&) override {}
    void Logging(Serialize::ILogger&) const override {}
    int field = 0;
};

TEST(ObjectIdTest, IdsAreOrderedAndZeroIsNoObject) {
    EXPECT_TRUE(ObjectId().isNull());
    EXPECT_FALSE(ObjectId(1).isNull());
    EXPECT_EQ(ObjectId(), ObjectId(0));
    EXPECT_NE(ObjectId(0), ObjectId(1));
    EXPECT_LT(ObjectId(2), ObjectId(~0ull));  // compared unsigned
}

TEST(ObjectIdTest, EachDrawIsOneGreaterThanThePrevious) {
    const ObjectId first = ISerializable::MemoryObjectId::GetNextId();
    const ObjectId second = ISerializable::MemoryObjectId::GetNextId();
    EXPECT_GT(first.value(), 0u);
    EXPECT_EQ(second.value(), first.value() + 1);
    Value constructed;
    EXPECT_EQ(constructed.GetObjectId().value(), second.value() + 1);
}

TEST(ObjectIdTest, CopyTakesANewIdAndAssignmentKeepsTheTargets) {
    Value original;
    original.field = 5;
    Value copy(original);
    EXPECT_NE(copy.GetObjectId(), original.GetObjectId());
    EXPECT_EQ(copy.field, 5);

    Value target;
    const ObjectId targetId = target.GetObjectId();
    target = original;
    EXPECT_EQ(target.GetObjectId(), targetId);
    EXPECT_EQ(target.field, 5);

    Value moved(std::move(copy));
    EXPECT_NE(moved.GetObjectId(), copy.GetObjectId());
}

TEST(ObjectIdTest, ConcurrentConstructionNeverSharesAnId) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 20000;
    std::vector<std::vector<std::uint64_t>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&drawn, t] {
            drawn[t].reserve(kPerThread);
            for (int i = 0; i < kPerThread; ++i) {
                if (i % 2)
                    drawn[t].push_back(Value().GetObjectId().value());
                else
                    drawn[t].push_back(ISerializable::MemoryObjectId::GetNextId().value());
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    std::vector<std::uint64_t> all;
    for (const auto& ids : drawn) {
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));  // ids only grow
        all.insert(all.end(), ids.begin(), ids.end());
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), std::size_t(kThreads * kPerThread));
}

}  // namespace
