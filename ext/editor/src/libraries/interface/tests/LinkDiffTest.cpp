#include <interface/Connection/RawView.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Connection::RawObject;
using Log = std::vector<std::string>;
using Links = Connection::RawObject::Links;

// Sources s0 < s1 < s2 and targets t0 < t1 < t2, by address.
char sources[3];
char targets[3];
const void* s(int i) { return &sources[i]; }
const void* t(int i) { return &targets[i]; }

std::string label(const void* p) {
    for (int i = 0; i < 3; ++i) {
        if (p == s(i))
            return "s" + std::to_string(i);
        if (p == t(i))
            return "t" + std::to_string(i);
    }
    return "?";
}

// Records the untyped callbacks in the order they come.
class Recorder : public Connection::RawView {
public:
    Recorder() : PubSub::Agent("Recorder") {}

    // Owns link objects with the template's defaults, to drive its hooks.
    void own(RawObject* object) { doAdd(object, true); }
    void edit(RawObject* object, const Links& links) {
        RawObject wanted(*object);
        wanted.src2tgt = links;
        doChange(object, &wanted);
    }
    void drop(RawObject* object) { doRemove(object); }

    Log log;

protected:
    void sourceAdded(const void* a) override { log.push_back("sourceAdded(" + label(a) + ")"); }
    void sourceRemoved(const void* a) override { log.push_back("sourceRemoved(" + label(a) + ")"); }
    void targetAdded(const void* b) override { log.push_back("targetAdded(" + label(b) + ")"); }
    void targetRemoved(const void* b) override { log.push_back("targetRemoved(" + label(b) + ")"); }
    void connectionAdded(const void* a, const void* b) override {
        log.push_back("connectionAdded(" + label(a) + ", " + label(b) + ")");
    }
    void connectionRemoved(const void* a, const void* b) override {
        log.push_back("connectionRemoved(" + label(a) + ", " + label(b) + ")");
    }
};

std::optional<RawObject> linkObject(const std::optional<Links>& links) {
    if (!links)
        return std::nullopt;
    RawObject object;
    object.src2tgt = *links;
    return object;
}

TEST(LinkDiffTest, ProcessReportsTheDifferenceInSixOrderedPasses) {
    struct Case {
        const char* name;
        std::optional<Links> before;
        std::optional<Links> now;
        Log expected;
    };
    const Case cases[] = {
        {"a source without targets counts", Links{}, Links{{s(0), {}}}, {"sourceAdded(s0)"}},
        {"linking a registered source", Links{{s(0), {}}}, Links{{s(0), {t(0)}}},
         {"targetAdded(t0)", "connectionAdded(s0, t0)"}},
        {"replacing the target of a source", Links{{s(0), {t(0)}}}, Links{{s(0), {t(1)}}},
         {"targetAdded(t1)", "connectionAdded(s0, t1)", "connectionRemoved(s0, t0)", "targetRemoved(t0)"}},
        {"a target kept by another source", Links{{s(0), {t(0)}}, {s(1), {t(0)}}},
         Links{{s(0), {t(0)}}, {s(1), {}}}, {"connectionRemoved(s1, t0)"}},
        {"dropping a source with targets", Links{{s(0), {t(0), t(1)}}, {s(1), {t(1)}}}, Links{{s(1), {t(1)}}},
         {"connectionRemoved(s0, t0)", "connectionRemoved(s0, t1)", "sourceRemoved(s0)", "targetRemoved(t0)"}},
        {"additions before removals, each kind by address", Links{{s(0), {t(0)}}, {s(2), {t(2)}}},
         Links{{s(1), {t(1)}}, {s(2), {t(0)}}},
         {"sourceAdded(s1)", "targetAdded(t1)", "connectionAdded(s1, t1)", "connectionAdded(s2, t0)",
          "connectionRemoved(s0, t0)", "connectionRemoved(s2, t2)", "sourceRemoved(s0)", "targetRemoved(t2)"}},
        {"nothing before", std::nullopt, Links{{s(1), {t(1), t(0)}}, {s(0), {}}},
         {"sourceAdded(s0)", "sourceAdded(s1)", "targetAdded(t0)", "targetAdded(t1)", "connectionAdded(s1, t0)",
          "connectionAdded(s1, t1)"}},
        {"nothing now", Links{{s(0), {t(0)}}}, std::nullopt,
         {"connectionRemoved(s0, t0)", "sourceRemoved(s0)", "targetRemoved(t0)"}},
        {"equal links", Links{{s(0), {t(0)}}, {s(1), {}}}, Links{{s(0), {t(0)}}, {s(1), {}}}, {}},
        {"neither side", std::nullopt, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        const std::optional<RawObject> before = linkObject(c.before);
        const std::optional<RawObject> now = linkObject(c.now);
        recorder.process(now ? &*now : nullptr, before ? &*before : nullptr);
        EXPECT_EQ(recorder.log, c.expected) << c.name;
    }
}

TEST(LinkDiffTest, AnAddedObjectIsADiffFromNothingAndARemovedOneToNothing) {
    Recorder recorder;
    RawObject object;
    object.src2tgt = {{s(0), {t(0)}}};

    recorder.own(&object);
    EXPECT_EQ(recorder.log, (Log{"sourceAdded(s0)", "targetAdded(t0)", "connectionAdded(s0, t0)"}));

    recorder.log.clear();
    recorder.edit(&object, {{s(0), {t(1)}}});
    EXPECT_EQ(recorder.log, (Log{"targetAdded(t1)", "connectionAdded(s0, t1)", "connectionRemoved(s0, t0)",
                                 "targetRemoved(t0)"}));

    recorder.log.clear();
    recorder.drop(&object);
    EXPECT_EQ(recorder.log, (Log{"connectionRemoved(s0, t1)", "sourceRemoved(s0)", "targetRemoved(t1)"}));
}

}  // namespace
