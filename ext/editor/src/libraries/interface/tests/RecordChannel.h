#pragma once

// Archive helpers for the tests of model records: a round trip through the
// XML archive, and single bodies walked through a recording formatter and
// read back from the recording.

#include "Tape.h"

#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Serialize/ObjectStorage.h>

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Records {

// Writes objects as the root of an XML archive and reads documents back;
// what a reading creates besides the root lives as long as the channel.
class XmlChannel {
public:
    QByteArray write(const Serialize::ISerializable* root) {
        Serialize::LocalContentReceiver receiver(&contents);
        document = Serialize::WriteArchive(root, receiver);
        return document;
    }

    // The root as T, or null when it is of another class.
    template <class T>
    std::unique_ptr<T> read(const QByteArray& bytes) {
        Serialize::LocalContentExtractor extractor(&contents);
        std::unique_ptr<Serialize::ISerializable> root(Serialize::ReadArchive(bytes, extractor, storage_));
        auto* typed = dynamic_cast<T*>(root.get());
        if (typed)
            root.release();
        return std::unique_ptr<T>(typed);
    }

    template <class T>
    std::unique_ptr<T> roundTrip(const T& object) {
        return read<T>(write(&object));
    }

    // The last document written.
    QByteArray document;
    // Images and blobs beside the documents, by content id.
    QMap<QString, QByteArray> contents;

private:
    Serialize::ObjectStorage storage_;
};

// Walks one body with a writer or a logger that puts objects held by value
// in place and objects held by pointer as references.
template <class Interface, void (Serialize::ISerializable::*walk)(Interface&) const>
class BodyWalker : public Interface {
public:
    explicit BodyWalker(Serialize::IFormatter* formatter) : formatter_(formatter) {}
    Interface& operator&(const Serialize::ISerializable& object) override {
        (object.*walk)(*this);
        return *this;
    }
    Interface& operator&(const Serialize::ISerializable* object) override {
        formatter_->write(Serialize::ObjectRef{object ? object->GetObjectId() : Serialize::ObjectId()});
        return *this;
    }
    Serialize::IFormatter* formatter() const override { return formatter_; }

private:
    Serialize::IFormatter* formatter_;
};

enum class Walk { Writing, Logging };

inline std::vector<Tape::Event> record(const Serialize::ISerializable& object, Walk walk) {
    Tape::Formatter formatter;
    if (walk == Walk::Logging) {
        BodyWalker<Serialize::ILogger, &Serialize::ISerializable::Logging> logger(&formatter);
        logger & object;
    } else {
        BodyWalker<Serialize::ISerializer, &Serialize::ISerializable::Serialize> writer(&formatter);
        writer & object;
    }
    return formatter.events;
}

// The recording as lines, without the ids of bodies, which vary from run to run.
inline std::vector<std::string> lines(const Serialize::ISerializable& object, Walk walk) {
    Tape::Formatter formatter;
    formatter.events = record(object, walk);
    std::vector<std::string> result = formatter.lines();
    for (std::string& line : result)
        if (line.rfind("BodyStart", 0) == 0)
            line.erase(line.rfind(' '));
    return result;
}

// The body starts and keys of the writer's (or the logger's) recording, in order.
inline std::vector<std::string> keysOf(const Serialize::ISerializable& object, bool logging = false) {
    std::vector<std::string> keys;
    for (const std::string& line : lines(object, logging ? Walk::Logging : Walk::Writing))
        if (line.rfind("Name ", 0) == 0 || line.rfind("BodyStart ", 0) == 0)
            keys.push_back(line);
    return keys;
}

// Reads a recorded body into an existing object; every event must be used.
inline void replay(std::vector<Tape::Event> events, Serialize::ISerializable& into) {
    struct Reader : Serialize::IDeserializer {
        explicit Reader(Serialize::IParser* parser) : parser_(parser) {}
        Serialize::IDeserializer& operator&(Serialize::ISerializable& object) override {
            object.Deserialize(*this);
            return *this;
        }
        Serialize::IDeserializer& operator&(Serialize::ISerializable*& object) override {
            Serialize::ObjectRef ref;
            parser_->read(ref);
            object = nullptr;
            return *this;
        }
        Serialize::IParser* parser() const override { return parser_; }
        Serialize::IParser* parser_;
    };
    Tape::Parser parser(std::move(events));
    Reader reader(&parser);
    reader & into;
    if (!parser.atEnd())
        throw std::runtime_error("tape: events left after the body");
}

}  // namespace Records
