#pragma once

// Checks of the run-time model records: the dump of a body as key and kind
// lines, and equality over each field.

#include "RecordChannel.h"
#include "RecordChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FieldChecks {

// The logged body without its start and end: names as "Name key", values as their kind.
inline std::vector<std::string> dumpKinds(const Serialize::ISerializable& object) {
    std::vector<std::string> kinds;
    for (const Tape::Event& event : Records::record(object, Records::Walk::Logging))
        if (event.kind != "BodyStart" && event.kind != "BodyEnd")
            kinds.push_back(event.kind == "Name" ? event.line() : event.kind);
    return kinds;
}

template <class T>
using Changes = std::vector<std::pair<const char*, std::function<void(T&)>>>;

// The value operations keep a filled object, and each change makes it differ.
template <class T>
void expectEveryFieldCounts(const T& filled, const Changes<T>& changes) {
    RecordChecks::expectValueOperations(filled);
    for (const auto& [field, change] : changes) {
        T other = filled;
        change(other);
        EXPECT_NE(other, filled) << field;
    }
}

// An object whose archive keeps only the element reads back as a default one.
template <class T>
void expectComesBackEmpty(const T& filled) {
    Records::XmlChannel channel;
    const std::unique_ptr<T> read = channel.roundTrip(filled);
    ASSERT_NE(read, nullptr) << filled.GetNameInArchive();
    EXPECT_EQ(*read, T()) << filled.GetNameInArchive();
}

}  // namespace FieldChecks
