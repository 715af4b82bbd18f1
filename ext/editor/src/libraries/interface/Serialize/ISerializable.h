#pragma once

#include <interface/Serialize/ObjectId.h>

#include <iosfwd>
#include <string>

namespace Korvel {
class IRefCountable;
}

namespace Serialize {

class Cloner;
class IFormatter;
class IParser;
class ISerializer;
class IDeserializer;
class ILogger;
template <class T>
class BaseSerializer;

// Abstract base of every serializable class. Each object draws a fresh id
// when it is constructed, copies included; assignment keeps the target's id.
class ISerializable {
public:
    // The identity member: copying it draws a new id, assigning it keeps
    // the old one, so classes with default copy operations follow the rules.
    class MemoryObjectId {
    public:
        // Safe from any thread; the first id of a process is 1.
        static ObjectId GetNextId();

        MemoryObjectId() : id_(GetNextId()) {}
        MemoryObjectId(const MemoryObjectId&) : id_(GetNextId()) {}
        MemoryObjectId& operator=(const MemoryObjectId&) { return *this; }

        const ObjectId& id() const { return id_; }

    private:
        ObjectId id_;
    };

    // A share in the strings, images and blobs that a deep copy was read
    // with (see Cloner). Copying or assigning an object shares what the
    // source holds, since both point to the same values; the last share
    // frees them. Objects that are no deep copy hold none.
    class CopyValues {
    public:
        CopyValues() = default;
        CopyValues(const CopyValues& other);
        CopyValues& operator=(const CopyValues& other);
        ~CopyValues();

        // Takes a share of `values`, giving up the one held before.
        void hold(const Korvel::IRefCountable* values);

    private:
        const Korvel::IRefCountable* values_ = nullptr;
    };

    // Passes the base-class part T of an object as the field "BaseOfObject".
    template <class T>
    using BaseSerializer = ::Serialize::BaseSerializer<T>;

    virtual ~ISerializable() = default;
    virtual std::string GetNameInArchive() const = 0;
    virtual void Serialize(ISerializer& archive) const = 0;
    virtual void Deserialize(IDeserializer& archive) = 0;
    virtual void Logging(ILogger& archive) const = 0;

    const ObjectId& GetObjectId() const { return memoryObjectId_.id(); }

private:
    friend class Cloner;

    MemoryObjectId memoryObjectId_;
    CopyValues copyValues_;
};

// The writer.
class ISerializer {
public:
    // A new writer over the formatter, which it does not own. The caller
    // deletes the writer, then the formatter.
    static ISerializer* MakeSerializer(IFormatter& formatter);

    virtual ~ISerializer() = default;
    // An object held by value.
    virtual ISerializer& operator&(const ISerializable& object) = 0;
    // An object held by pointer; null allowed.
    virtual ISerializer& operator&(const ISerializable* object) = 0;
    virtual IFormatter* formatter() const = 0;
};

// The text dump; makes the same calls as the writer.
class ILogger {
public:
    // Dump through one process-wide logger that remembers what it has
    // printed; from one thread at a time. A full dump prints the object and
    // the objects it holds directly by value again.
    static void fullDump(std::ostream& stream, const ISerializable* object);
    // Prints objects dumped before as their tags only.
    static void hashDump(std::ostream& stream, const ISerializable* object);
    // Prints the tag of the pointer's value.
    static void hashDump(std::ostream& stream, const void* pointer);

    virtual ~ILogger() = default;
    virtual ILogger& operator&(const ISerializable& object) = 0;
    virtual ILogger& operator&(const ISerializable* object) = 0;
    virtual IFormatter* formatter() const = 0;
};

// The reader.
class IDeserializer {
public:
    // A new reader over the parser, which it does not own. The caller
    // deletes the reader, then the parser.
    static IDeserializer* MakeDeserializer(IParser& parser);

    virtual ~IDeserializer() = default;
    // Reads into an existing object.
    virtual IDeserializer& operator&(ISerializable& object) = 0;
    virtual IDeserializer& operator&(ISerializable*& object) = 0;
    virtual IDeserializer& operator&(const ISerializable*& object);
    virtual IParser* parser() const = 0;
};

void ProcessObjectBody(ISerializer& archive, const ISerializable& object);
void ProcessObjectBody(ILogger& archive, const ISerializable& object);

}  // namespace Serialize
