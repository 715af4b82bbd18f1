#include "RecordChannel.h"

#include <interface/Connection/RawObject.h>
#include <interface/Report/Progress.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Task/Object.h>
#include <interface/Types/String.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Records::Walk;

// Addresses that stand for executors, sources and targets; never read.
int anchors[4];
Task::Object::Executor* const someExecutor = reinterpret_cast<Task::Object::Executor*>(&anchors[0]);

const Types::String label(QStringLiteral("Analysing file 3 of 10. Please Wait."));
const Types::String title(QStringLiteral("Analysing files"));
const Types::String sameTitle(QStringLiteral("Analysing files"));
const Types::String cancel(QStringLiteral("Cancel"));

// A record with every field away from its default, and its archive name.
template <class T>
struct Filled;

template <>
struct Filled<Task::Object> {
    static constexpr const char* name = "Task";
    static Task::Object make() {
        Task::Object task;
        task.type = Task::Object::Analyzing;
        task.priority = 2;
        task.state = Task::Object::Started;
        task.executor = someExecutor;
        task.progress = 0.5;
        return task;
    }
};

template <>
struct Filled<Report::Progress> {
    static constexpr const char* name = "Report::Progress";
    static Report::Progress make() {
        Report::Progress progress;
        progress.total = 10;
        progress.passed = 3;
        progress.label = &label;
        progress.title = &title;
        progress.cancelButtonText = &cancel;
        progress.isCanceled = true;
        progress.uniqueModal = false;
        return progress;
    }
};

template <>
struct Filled<Connection::RawObject> {
    static constexpr const char* name = "Connection";
    static Connection::RawObject make() {
        Connection::RawObject links;
        links.sourceType = &typeid(int);
        links.targetType = &typeid(double);
        links.src2tgt[&anchors[0]] = {&anchors[1], &anchors[2]};
        links.src2tgt[&anchors[3]];
        return links;
    }
};

template <class T>
class RunTimeRecordTest : public ::testing::Test {};

using RunTimeRecords = ::testing::Types<Task::Object, Report::Progress, Connection::RawObject>;
TYPED_TEST_SUITE(RunTimeRecordTest, RunTimeRecords);

TYPED_TEST(RunTimeRecordTest, ArchivesKeepOnlyTheElement) {
    const TypeParam filled = Filled<TypeParam>::make();
    ASSERT_NE(filled, TypeParam());
    const std::vector<std::string> element = {std::string("BodyStart ") + Filled<TypeParam>::name, "BodyEnd"};
    EXPECT_EQ(Records::lines(filled, Walk::Writing), element);

    Records::XmlChannel channel;
    auto copy = channel.roundTrip(filled);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, TypeParam()) << "read back with the defaults";
}

TYPED_TEST(RunTimeRecordTest, CopiesTakeFreshIdsAndAssignmentKeepsTheTarget) {
    const TypeParam source = Filled<TypeParam>::make();
    TypeParam copy(source);
    EXPECT_EQ(copy, source);
    EXPECT_NE(copy.GetObjectId(), source.GetObjectId());

    TypeParam moved(std::move(copy));
    EXPECT_EQ(moved, source);
    EXPECT_NE(moved.GetObjectId(), copy.GetObjectId());

    TypeParam target;
    const Serialize::ObjectId kept = target.GetObjectId();
    target = std::move(moved);
    EXPECT_EQ(target, source);
    EXPECT_EQ(target.GetObjectId(), kept);
}

TYPED_TEST(RunTimeRecordTest, CreatedByName) {
    std::unique_ptr<Serialize::ISerializable> a(Serialize::ObjectFactory().CreateObject(Filled<TypeParam>::name));
    std::unique_ptr<Serialize::ISerializable> b(Serialize::ObjectFactory().CreateObject(Filled<TypeParam>::name));
    auto* typed = dynamic_cast<TypeParam*>(a.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(*typed, TypeParam());
    EXPECT_EQ(a->GetNameInArchive(), Filled<TypeParam>::name);
    EXPECT_NE(a->GetObjectId(), b->GetObjectId());
}

TEST(RunTimeRecordsTest, Defaults) {
    const Task::Object task;
    EXPECT_EQ(task.type, Task::Object::Invalid);
    EXPECT_EQ(task.priority, 1);
    EXPECT_EQ(task.state, Task::Object::Pending);
    EXPECT_EQ(task.executor, nullptr);
    EXPECT_EQ(task.progress, 0.0);

    const Report::Progress progress;
    EXPECT_EQ(progress.total, 0);
    EXPECT_EQ(progress.passed, 0);
    EXPECT_EQ(progress.label, nullptr);
    EXPECT_EQ(progress.title, nullptr);
    EXPECT_EQ(progress.cancelButtonText, nullptr);
    EXPECT_FALSE(progress.isCanceled);
    EXPECT_TRUE(progress.uniqueModal);

    const Connection::RawObject links;
    EXPECT_EQ(links.sourceType, nullptr);
    EXPECT_EQ(links.targetType, nullptr);
    EXPECT_TRUE(links.src2tgt.empty());
}

TEST(RunTimeRecordsTest, DumpsListTheFields) {
    struct Case {
        const char* what;
        std::vector<std::string> actual, expected;
    };
    const Case cases[] = {
        {"task", Records::lines(Filled<Task::Object>::make(), Walk::Logging),
         {"BodyStart Task", "Name type", "int32_t 2", "Name priority", "int32_t 2", "Name state", "int32_t 1",
          "Name executor", "pointer", "Name progress", "double", "BodyEnd"}},
        {"progress", Records::lines(Filled<Report::Progress>::make(), Walk::Logging),
         {"BodyStart Report::Progress", "Name total", "int32_t 10", "Name passed", "int32_t 3", "Name label",
          "StringPtr", "Name title", "StringPtr", "Name cancelButtonText", "StringPtr", "Name isCanceled",
          "bool 1", "Name uniqueModal", "bool 0", "BodyEnd"}},
        {"links", Records::lines(Filled<Connection::RawObject>::make(), Walk::Logging),
         {"BodyStart Connection", "Name src2tgt", "Array 2",
          "Item 1", "Name Key", "pointer", "Name Value", "Array 2",
          "Item 1", "Name Data", "pointer", "ItemEnd", "Item 2", "Name Data", "pointer", "ItemEnd",
          "ArrayEnd", "ItemEnd",
          "Item 2", "Name Key", "pointer", "Name Value", "Array 0", "ArrayEnd", "ItemEnd",
          "ArrayEnd", "BodyEnd"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(RunTimeRecordsTest, DumpsCarryTheValues) {
    const Task::Object task = Filled<Task::Object>::make();
    std::vector<const void*> pointers;
    std::vector<double> reals;
    for (const Tape::Event& event : Records::record(task, Walk::Logging)) {
        if (event.kind == "pointer")
            pointers.push_back(event.pointer);
        if (event.kind == "double")
            reals.push_back(event.real);
    }
    EXPECT_EQ(pointers, std::vector<const void*>{someExecutor});
    EXPECT_EQ(reals, std::vector<double>{0.5});

    const Report::Progress progress = Filled<Report::Progress>::make();
    pointers.clear();
    for (const Tape::Event& event : Records::record(progress, Walk::Logging))
        if (event.kind == "StringPtr")
            pointers.push_back(event.pointer);
    EXPECT_EQ(pointers, (std::vector<const void*>{progress.label, progress.title, progress.cancelButtonText}));

    const Connection::RawObject links = Filled<Connection::RawObject>::make();
    pointers.clear();
    for (const Tape::Event& event : Records::record(links, Walk::Logging))
        if (event.kind == "pointer")
            pointers.push_back(event.pointer);
    const std::vector<const void*> expected = {&anchors[0], &anchors[1], &anchors[2], &anchors[3]};
    EXPECT_EQ(pointers, expected) << "keys and their targets in address order";
}

TEST(RunTimeRecordsTest, TaskTypeNames) {
    struct Case {
        int type;
        std::string name;
    };
    const Case cases[] = {{0, "Computing"}, {1, "Blocking"},          {2, "Analyzing"},
                          {3, "Invalid"},   {4, "Unknown task type"}, {-1, "Unknown task type"}};
    for (const Case& c : cases)
        EXPECT_EQ(Task::TaskTypeStr(static_cast<Task::Object::Type>(c.type)), c.name) << c.type;
}

// Each change of a sample makes it unequal to the sample; ids never count.
template <class T>
void expectEachChangeCounts(const std::vector<std::pair<const char*, std::function<void(T&)>>>& changes) {
    EXPECT_EQ(Filled<T>::make(), Filled<T>::make()) << "ids take no part";
    for (const auto& [what, change] : changes) {
        T changed = Filled<T>::make();
        change(changed);
        EXPECT_NE(changed, Filled<T>::make()) << what;
        EXPECT_NE(Filled<T>::make(), changed) << what;
    }
}

TEST(RunTimeRecordsTest, EqualityComparesEveryField) {
    expectEachChangeCounts<Task::Object>({
        {"type", [](Task::Object& t) { t.type = Task::Object::Computing; }},
        {"priority", [](Task::Object& t) { t.priority = 0; }},
        {"state", [](Task::Object& t) { t.state = Task::Object::Cancelled; }},
        {"executor", [](Task::Object& t) { t.executor = nullptr; }},
        {"progress", [](Task::Object& t) { t.progress = 0.51; }},
    });
    expectEachChangeCounts<Report::Progress>({
        {"total", [](Report::Progress& p) { p.total = 11; }},
        {"passed", [](Report::Progress& p) { p.passed = 4; }},
        {"label", [](Report::Progress& p) { p.label = &cancel; }},
        {"null title", [](Report::Progress& p) { p.title = nullptr; }},
        {"the same title text elsewhere", [](Report::Progress& p) { p.title = &sameTitle; }},
        {"button text", [](Report::Progress& p) { p.cancelButtonText = nullptr; }},
        {"cancelled", [](Report::Progress& p) { p.isCanceled = false; }},
        {"unique modal", [](Report::Progress& p) { p.uniqueModal = true; }},
    });
    expectEachChangeCounts<Connection::RawObject>({
        {"source type", [](Connection::RawObject& l) { l.sourceType = &typeid(double); }},
        {"null target type", [](Connection::RawObject& l) { l.targetType = nullptr; }},
        {"one link fewer", [](Connection::RawObject& l) { l.src2tgt[&anchors[0]].erase(&anchors[1]); }},
        {"source without targets gone", [](Connection::RawObject& l) { l.src2tgt.erase(&anchors[3]); }},
    });
}

}  // namespace
