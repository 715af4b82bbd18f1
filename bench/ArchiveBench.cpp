// Writing and reading back an XML archive of 100,000 small objects that
// refer to each other: the cost of saving, loading and copying a project.
//
// Speeds are in bytes of the document a second. "peak_heap_x_doc" is the
// most heap that one read (or parse) holds beyond what was held before it,
// over the size of the document (which the caller holds, and which is not
// counted): HeapCounter wraps the C library's allocator, so Qt's and the
// standard library's blocks count alike, each with its usable size and
// header word.
#include "HeapCounter.h"

#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/Declare.h>
#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Serialize/ObjectStorage.h>
#include <interface/Serialize/Walkers.h>
#include <interface/Serialize/XmlArchive.h>

#include <benchmark/benchmark.h>

#include <QtCore/QMap>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

namespace {

using Serialize::Name;

class Node : public Serialize::ISerializable {
    SERIALIZE_DECLARE(Node)
public:
    std::string name;
    int value = 0;
    double weight = 0;
    Node* next = nullptr;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& a) {
        a & Name{"name"} & name & Name{"value"} & value & Name{"weight"} & weight & Name{"next"} & next;
    }
};
SERIALIZE_DEFINE(Node, "Bench::Node")

class Graph : public Serialize::ISerializable {
    SERIALIZE_DECLARE(Graph)
public:
    ~Graph() override {
        for (Node* node : nodes)
            delete node;
    }
    std::deque<Node*> nodes;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& a) {
        a & Name{"nodes"} & nodes;
    }
};
SERIALIZE_DEFINE(Graph, "Bench::Graph")

std::unique_ptr<Graph> makeGraph(std::size_t count) {
    auto graph = std::make_unique<Graph>();
    for (std::size_t i = 0; i < count; ++i) {
        auto* node = new Node;
        node->name = "node " + std::to_string(i);
        node->value = static_cast<int>(i);
        node->weight = i * 0.25;
        graph->nodes.push_back(node);
    }
    for (std::size_t i = 0; i < count; ++i)
        graph->nodes[i]->next = graph->nodes[(i * 7919 + 1) % count];
    return graph;
}

QByteArray write(const Graph& graph) {
    QMap<QString, QByteArray> contents;
    Serialize::LocalContentReceiver receiver(&contents);
    return Serialize::WriteArchive(&graph, receiver);
}

void BM_WriteArchive(benchmark::State& state) {
    const auto graph = makeGraph(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes += static_cast<std::size_t>(write(*graph).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteArchive)->Arg(100000)->Unit(benchmark::kMillisecond);

// Runs `read` once per iteration and reports the speed and the peak heap of
// a read against the size of the document.
template <class Read>
void measureReading(benchmark::State& state, const QByteArray& document, Read&& read) {
    // A document just written lies in pages that the system maps on their
    // first reading; a document read from a file has been read already.
    benchmark::DoNotOptimize(std::count(document.begin(), document.end(), '<'));
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = HeapCounter::InUse();
        HeapCounter::ResetPeak();
        read(peak, before);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * document.size());
    if (HeapCounter::Counts())
        state.counters["peak_heap_x_doc"] = double(peak) / document.size();
}

void BM_ReadArchive(benchmark::State& state) {
    const QByteArray document = write(*makeGraph(static_cast<std::size_t>(state.range(0))));
    QMap<QString, QByteArray> contents;
    measureReading(state, document, [&](std::size_t& peak, std::size_t before) {
        Serialize::LocalContentExtractor extractor(&contents);
        Serialize::ObjectStorage storage;
        std::unique_ptr<Serialize::ISerializable> root(Serialize::ReadArchive(document, extractor, storage));
        peak = std::max(peak, HeapCounter::Peak() - before);
        if (!root)
            state.SkipWithError("nothing read");
    });
}
BENCHMARK(BM_ReadArchive)->Arg(100000)->Unit(benchmark::kMillisecond);

// The parsing alone: the tables the reader builds before the first read.
void BM_ParseArchive(benchmark::State& state) {
    const QByteArray document = write(*makeGraph(static_cast<std::size_t>(state.range(0))));
    QMap<QString, QByteArray> contents;
    measureReading(state, document, [&](std::size_t& peak, std::size_t before) {
        Serialize::LocalContentExtractor extractor(&contents);
        Serialize::ObjectStorage storage;
        std::unique_ptr<Serialize::IParser> parser(Serialize::MakeParser(document, extractor, storage));
        peak = std::max(peak, HeapCounter::Peak() - before);
    });
}
BENCHMARK(BM_ParseArchive)->Arg(100000)->Unit(benchmark::kMillisecond);

// A megabyte-long start tag of attributes, such as any application can
// drop: it is refused at its fourth attribute.
void BM_RefuseManyAttributes(benchmark::State& state) {
    QByteArray document = "<Archive><a";
    while (document.size() < (1 << 20))
        document += " a" + QByteArray::number(document.size()) + "=\"1\"";
    document += "/></Archive>";
    QMap<QString, QByteArray> contents;
    for (auto _ : state) {
        Serialize::LocalContentExtractor extractor(&contents);
        Serialize::ObjectStorage storage;
        try {
            std::unique_ptr<Serialize::IParser> parser(Serialize::MakeParser(document, extractor, storage));
            state.SkipWithError("accepted");
        } catch (const Serialize::ArchiveError&) {
        }
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(BM_RefuseManyAttributes)->Unit(benchmark::kMicrosecond);

// An array whose items stand in reverse order, and one whose items carry
// indexes that match nothing: lookups must stay linear in the item count.
QByteArray hostileArray(std::size_t count, bool matching) {
    QByteArray xml = "<?xml version=\"1.0\"?><Archive><list type=\"Array\" size=\"" +
                     QByteArray::number(qulonglong(count)) + "\">";
    for (std::size_t position = 1; position <= count; ++position) {
        const std::size_t index = matching ? count + 1 - position : 0;
        xml += "<Item type=\"Item\" index=\"" + QByteArray::number(qulonglong(index)) +
               "\"><Data type=\"int32_t\" value=\"1\"/></Item>";
    }
    return xml + "</list></Archive>";
}

void readArray(benchmark::State& state, bool matching) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const QByteArray document = hostileArray(count, matching);
    QMap<QString, QByteArray> contents;
    for (auto _ : state) {
        Serialize::LocalContentExtractor extractor(&contents);
        Serialize::ObjectStorage storage;
        std::unique_ptr<Serialize::IParser> in(Serialize::MakeParser(document, extractor, storage));
        in->read(Name{"list"});
        Serialize::ArrayStart array{0};
        in->read(array);
        long long sum = 0;
        for (std::uint32_t index = 1; index <= count; ++index) {
            const Serialize::ItemStart item{index};
            in->read(item);
            in->read(Name{"Data"});
            int value = 0;
            in->read(value);
            sum += value;
            in->read(Serialize::ItemEnd{&item});
        }
        in->read(Serialize::ArrayEnd{&array});
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadItemsInReverseOrder(benchmark::State& state) {
    readArray(state, true);
}
BENCHMARK(BM_ReadItemsInReverseOrder)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadItemsWithWrongIndexes(benchmark::State& state) {
    readArray(state, false);
}
BENCHMARK(BM_ReadItemsWithWrongIndexes)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
