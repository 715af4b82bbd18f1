#pragma once

// Small serializable classes for tests of the archive code: a scene with a
// shared string, a double, a frame held by value, a lead item and a list of
// items, as in the archive's worked example.

#include <interface/Serialize/Declare.h>
#include <interface/Serialize/Walkers.h>
#include <interface/Types/String.h>

#include <cstddef>
#include <deque>
#include <string>

namespace Types {
class Image;
class Blob;
}

namespace Sample {

// Counts live objects, so tests can tell what a reading left behind.
struct Census {
    Census() { ++alive; }
    Census(const Census&) { ++alive; }
    Census& operator=(const Census&) = default;
    ~Census() { --alive; }
    static inline int alive = 0;
};

class Frame : public Serialize::ISerializable, private Census {
    SERIALIZE_DECLARE(Frame)
public:
    int width = 0;
    bool visible = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive) {
        archive & Serialize::Name{"width"} & width;
        archive & Serialize::Name{"visible"} & visible;
    }
};

class Item : public Serialize::ISerializable, private Census {
    SERIALIZE_DECLARE(Item)
public:
    std::string name;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive) {
        archive & Serialize::Name{"name"} & name;
    }
};

class Scene : public Serialize::ISerializable, private Census {
    SERIALIZE_DECLARE(Scene)
public:
    const Types::String* title = nullptr;
    double speed = 0;
    Frame frame;
    Item* lead = nullptr;
    std::deque<Item*> items;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive) {
        archive & Serialize::Name{"title"} & title;
        archive & Serialize::Name{"speed"} & speed;
        archive & Serialize::Name{"frame"} & frame;
        archive & Serialize::Name{"lead"} & lead;
        archive & Serialize::Name{"items"} & items;
    }
};

// Content that travels beside a document.
class Media : public Serialize::ISerializable, private Census {
    SERIALIZE_DECLARE(Media)
public:
    const Types::String* title = nullptr;
    const Types::Image* picture = nullptr;
    const Types::Image* thumbnail = nullptr;
    const Types::Blob* data = nullptr;
    double level = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive) {
        archive & Serialize::Name{"title"} & title & Serialize::Name{"picture"} & picture;
        archive & Serialize::Name{"thumbnail"} & thumbnail & Serialize::Name{"data"} & data;
        archive & Serialize::Name{"level"} & level;
    }
};

// A node of a graph with cycles.
class Node : public Serialize::ISerializable, private Census {
    SERIALIZE_DECLARE(Node)
public:
    std::string name;
    Node* other = nullptr;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive) {
        archive & Serialize::Name{"name"} & name;
        archive & Serialize::Name{"other"} & other;
    }
};

// A class over a serializable base, which it archives as its base part.
class Shape : public Serialize::ISerializable, private Census {
    SERIALIZE_DECLARE(Shape)
public:
    int sides = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive) {
        archive & Serialize::Name{"sides"} & sides;
    }
};

class Square : public Shape {
    SERIALIZE_DECLARE(Square)
public:
    double size = 0;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive) {
        archive & BaseSerializer<Shape>(this);
        archive & Serialize::Name{"size"} & size;
    }
};

// Points at a frame that another object holds by value.
class FrameLink : public Serialize::ISerializable, private Census {
    SERIALIZE_DECLARE(FrameLink)
public:
    Scene* scene = nullptr;
    Frame* frame = nullptr;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive) {
        archive & Serialize::Name{"scene"} & scene;
        archive & Serialize::Name{"frame"} & frame;
    }
};

// The graph of the archive's worked example: a scene titled "Intro &
// outro" at speed 0.5 with a 1920-wide visible frame, leading with the
// first of its two items.
struct WorkedExample {
    WorkedExample() {
        first.name = "first";
        second.name = "second";
        scene.title = &title;
        scene.speed = 0.5;
        scene.frame.width = 1920;
        scene.frame.visible = true;
        scene.lead = &first;
        scene.items = {&first, &second};
    }
    WorkedExample(const WorkedExample&) = delete;
    WorkedExample& operator=(const WorkedExample&) = delete;

    Types::String title{QStringLiteral("Intro & outro")};
    Item first, second;
    Scene scene;
};

// Nodes that each point at the next, the last one named "last": a graph
// as deep as it is long.
struct Chain {
    explicit Chain(std::size_t length) : nodes(length) {
        for (std::size_t i = 0; i + 1 < length; ++i)
            nodes[i].other = &nodes[i + 1];
        nodes.back().name = "last";
    }
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    const Node* head() const { return &nodes.front(); }

    std::deque<Node> nodes;
};

// The number of nodes from head to the end of its chain, and the last one.
inline std::size_t chainLength(const Node* head, const Node** last) {
    std::size_t length = 0;
    for (const Node* node = head; node; node = node->other, ++length)
        *last = node;
    return length;
}

// Deletes a chain of nodes allocated one by one, front to back.
inline void deleteChain(Node* head) {
    while (head) {
        Node* next = head->other;
        delete head;
        head = next;
    }
}

}  // namespace Sample
