#include <basekit/IRefCountable.h>
#include <basekit/RefCountImpl.h>

#include <boost/intrusive_ptr.hpp>

#include <gtest/gtest.h>

namespace {

// Spells out its counting through a RefCountImpl, as a class with virtual
// AddRef, GetRefCount and Release does, and notes its deletion.
class Counted final : public Korvel::IRefCountable {
public:
    explicit Counted(bool& deleted) : deleted_(deleted) {}
    ~Counted() override { deleted_ = true; }

    long AddRef() const { return refCount_.AddRefImpl(); }
    long GetRefCount() const { return refCount_.GetRefCountImpl(); }
    long Release() const { return refCount_.ReleaseImpl(); }

private:
    bool& deleted_;
    const Korvel::RefCountImpl refCount_{*this};
};

TEST(RefCount, GivesTheCountEachCallLeaves) {
    bool deleted = false;
    auto* object = new Counted(deleted);
    EXPECT_EQ(object->GetRefCount(), 0);
    EXPECT_EQ(object->AddRef(), 1);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->GetRefCount(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_TRUE(deleted);
}

TEST(RefCount, SharesOneCountWithIntrusivePointers) {
    bool deleted = false;
    auto* object = new Counted(deleted);
    {
        boost::intrusive_ptr<Counted> held(object);
        EXPECT_EQ(object->GetRefCount(), 1);
        EXPECT_EQ(object->AddRef(), 2);
        boost::intrusive_ptr<Counted> second = held;
        EXPECT_EQ(held->IRefCountable::GetRefCount(), 3);
        EXPECT_EQ(object->Release(), 2);
    }
    EXPECT_TRUE(deleted);
}

}  // namespace
