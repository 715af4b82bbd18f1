#pragma once

// Link views that log their typed callbacks, over address-only test types.

#include <interface/Connection/View.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace LinkTests {

using Log = std::vector<std::string>;

// Labels for addresses: whatever a test names.
class Names {
public:
    template <class T>
    void name(const T* address, std::string label) {
        labels.push_back({address, std::move(label)});
    }
    std::string operator()(const void* address) const {
        for (const auto& [known, label] : labels)
            if (known == address)
                return label;
        return "?";
    }

private:
    std::vector<std::pair<const void*, std::string>> labels;
};

// A link view that logs "<label> <callback>(<names>)" into a shared log.
template <class A, class B>
class Recorder : public Connection::View<A, B> {
public:
    Recorder(std::string label, Log* log, const Names* names)
        : PubSub::Agent(label), label(std::move(label)), log(log), names(names) {}

    void sourceAdded(const A* a) override { record("sourceAdded(" + (*names)(a) + ")"); }
    void sourceRemoved(const A* a) override { record("sourceRemoved(" + (*names)(a) + ")"); }
    void targetAdded(const B* b) override { record("targetAdded(" + (*names)(b) + ")"); }
    void targetRemoved(const B* b) override { record("targetRemoved(" + (*names)(b) + ")"); }
    void connectionAdded(const A* a, const B* b) override {
        record("connectionAdded(" + (*names)(a) + ", " + (*names)(b) + ")");
        if (onConnectionAdded)
            onConnectionAdded(a, b);
    }
    void connectionRemoved(const A* a, const B* b) override {
        record("connectionRemoved(" + (*names)(a) + ", " + (*names)(b) + ")");
    }
    void connectionChanged() override { record("connectionChanged()"); }

    std::function<void(const A*, const B*)> onConnectionAdded;

private:
    void record(const std::string& what) {
        if (log)
            log->push_back(label + " " + what);
    }

    std::string label;
    Log* log;
    const Names* names;
};

}  // namespace LinkTests
