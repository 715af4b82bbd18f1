#include <interface/Serialize/BaseCreator.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Serialize/Registrator.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Serialize::BaseCreator;
using Serialize::ISerializable;
using Serialize::ObjectFactory;

class Widget : public ISerializable {
public:
    std::string GetNameInArchive() const override { return "FactoryTest::Widget"; }
    void Serialize(Serialize::ISerializer&) const override {}
    void Deserialize(Serialize::IDeserializer&) override {}
    void Logging(Serialize::ILogger&) const override {}
};

// Counts its own destruction, to tell who deletes it.
class CountingCreator : public BaseCreator {
public:
    explicit CountingCreator(int* deleted) : deleted_(deleted) {}
    ~CountingCreator() override { ++*deleted_; }
    ISerializable* CreateObject() const override { return new Widget; }

private:
    int* deleted_;
};

// Registered from this file's static initializer, which may run before the
// factory's own file is initialized.
int s_earlyDeleted = 0;
const Serialize::Registrator s_early("FactoryTest::Early", new CountingCreator(&s_earlyDeleted));

std::string messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::domain_error& e) {
        return e.what();
    }
    return "no std::domain_error";
}

TEST(ObjectFactoryTest, StaticRegistrationIsKnown) {
    std::unique_ptr<ISerializable> object(ObjectFactory().CreateObject("FactoryTest::Early"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetNameInArchive(), "FactoryTest::Widget");
}

TEST(ObjectFactoryTest, CreatesDistinctObjectsByName) {
    int deleted = 0;
    auto* creator = new CountingCreator(&deleted);
    ObjectFactory().RegisterType("FactoryTest::Create", creator);
    std::unique_ptr<ISerializable> a(ObjectFactory().CreateObject("FactoryTest::Create"));
    std::unique_ptr<ISerializable> b(ObjectFactory().CreateObject("FactoryTest::Create"));
    EXPECT_NE(a, b);
    EXPECT_NE(a->GetObjectId(), b->GetObjectId());
    ObjectFactory().UnregisterType("FactoryTest::Create");
    EXPECT_EQ(deleted, 0);  // unregistering hands the creator back
    delete creator;
}

TEST(ObjectFactoryTest, ErrorsCarryTheExactTexts) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {"create unknown", [] { ObjectFactory().CreateObject("FactoryTest::Nope"); },
         "Unregistred object type detected: FactoryTest::Nope"},
        {"unregister unknown", [] { ObjectFactory().UnregisterType("FactoryTest::Nope"); },
         "Unregistred object type detected: FactoryTest::Nope"},
        {"register twice", [] { ObjectFactory().RegisterType("FactoryTest::Early", nullptr); },
         "Some class already registered with name FactoryTest::Early"},
        {"names are case-sensitive", [] { ObjectFactory().CreateObject("factorytest::early"); },
         "Unregistred object type detected: factorytest::early"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf(c.call), c.message) << c.what;
}

TEST(ObjectFactoryTest, DuplicateRegistrationKeepsTheFirst) {
    int firstDeleted = 0, secondDeleted = 0;
    auto* first = new CountingCreator(&firstDeleted);
    CountingCreator second(&secondDeleted);
    ObjectFactory().RegisterType("FactoryTest::Twice", first);
    EXPECT_THROW(ObjectFactory().RegisterType("FactoryTest::Twice", &second), std::domain_error);
    EXPECT_THROW(Serialize::Registrator("FactoryTest::Twice", &second), std::domain_error);
    std::unique_ptr<ISerializable> made(ObjectFactory().CreateObject("FactoryTest::Twice"));
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(firstDeleted, 0);
    ObjectFactory().UnregisterType("FactoryTest::Twice");
    delete first;
}

TEST(ObjectFactoryTest, UnregisteredNameCannotBeCreated) {
    int deleted = 0;
    CountingCreator creator(&deleted);
    ObjectFactory().RegisterType("FactoryTest::Gone", &creator);
    ObjectFactory().UnregisterType("FactoryTest::Gone");
    EXPECT_THROW(ObjectFactory().CreateObject("FactoryTest::Gone"), std::domain_error);
    EXPECT_EQ(deleted, 0);
}

}  // namespace
