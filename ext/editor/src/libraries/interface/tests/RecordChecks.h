#pragma once

// Checks shared by the tests of model records: body listings, readings
// into existing objects and value operations. XML round trips go through
// Records::XmlChannel (RecordChannel.h).

#include "Tape.h"

#include <interface/Serialize/ISerializable.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RecordChecks {

// The events of the object's body as the writer (or the logger) makes them.
inline std::vector<Tape::Event> bodyEvents(const Serialize::ISerializable& object, bool logging = false) {
    Tape::Formatter formatter;
    if (logging) {
        struct Logger : Serialize::ILogger {
            explicit Logger(Serialize::IFormatter* f) : f(f) {}
            Serialize::ILogger& operator&(const Serialize::ISerializable& o) override {
                o.Logging(*this);
                return *this;
            }
            Serialize::ILogger& operator&(const Serialize::ISerializable*) override { return *this; }
            Serialize::IFormatter* formatter() const override { return f; }
            Serialize::IFormatter* f;
        } logger(&formatter);
        object.Logging(logger);
    } else {
        std::unique_ptr<Serialize::ISerializer> writer(Serialize::ISerializer::MakeSerializer(formatter));
        object.Serialize(*writer);
    }
    return formatter.events;
}

// One line per event; a body start with the object's own id ends in "self".
inline std::vector<std::string> bodyLines(const Serialize::ISerializable& object, bool logging = false) {
    std::vector<std::string> lines;
    for (const Tape::Event& event : bodyEvents(object, logging)) {
        if (event.kind == "BodyStart" && event.number == object.GetObjectId().value())
            lines.push_back("BodyStart " + event.text + " self");
        else
            lines.push_back(event.line());
    }
    return lines;
}

// Reads a recorded body into an existing object.
inline void readBody(std::vector<Tape::Event> events, Serialize::ISerializable& object) {
    Tape::Parser parser(std::move(events));
    std::unique_ptr<Serialize::IDeserializer> reader(Serialize::IDeserializer::MakeDeserializer(parser));
    *reader & object;  // in place: its pointer fields read as references
    EXPECT_TRUE(parser.atEnd());
}

// Copies and moves keep the value; only assignment keeps the target's id.
template <class T>
void expectValueOperations(const T& filled) {
    T copy(filled);
    EXPECT_NE(copy.GetObjectId(), filled.GetObjectId());
    EXPECT_EQ(copy, filled);

    T moved(std::move(copy));
    EXPECT_NE(moved.GetObjectId(), filled.GetObjectId());
    EXPECT_EQ(moved, filled);

    T target;
    const Serialize::ObjectId id = target.GetObjectId();
    target = std::move(moved);
    EXPECT_EQ(target.GetObjectId(), id);
    EXPECT_EQ(target, filled);
}

}  // namespace RecordChecks
