// Unpacking a 100 MB content package into the packages folder, its entries
// stored and deflated, against a plain copy of the same bytes on the same
// disk. Goal: stored entries at 80% or more of the copy's throughput.
#include "RawZip.h"

#include <logic/Package/DeployTask.h>

#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <random>

namespace {

constexpr int kFiles = 10;
constexpr int kFileSize = 10 << 20;

QByteArray pseudoRandom(int size, unsigned seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    std::mt19937 generator(seed);
    auto* words = reinterpret_cast<quint32*>(bytes.data());
    for (int i = 0; i < size / 4; ++i)
        words[i] = generator();
    return bytes;
}

struct Fixture {
    Fixture() {
        std::vector<RawZip::Entry> stored, deflated;
        QFile plainFile(dir.filePath(QStringLiteral("plain.bin")));
        plainFile.open(QIODevice::WriteOnly);
        const QByteArray version = "<versions><project file=\"config.xml\" version=\"1\"/></versions>";
        stored.push_back({"version.xml", version});
        deflated.push_back({"version.xml", version, true});
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray name = "content/clip" + QByteArray::number(i) + ".bin";
            const QByteArray data = pseudoRandom(kFileSize, unsigned(i));
            stored.push_back({name, data});
            deflated.push_back({name, data, true});
            plainFile.write(data);
        }
        plain = plainFile.fileName();
        storedPackage = write("stored.kpack", RawZip::build(stored));
        deflatedPackage = write("deflated.kpack", RawZip::build(deflated));
    }

    QString write(const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
    QString plain;
    QString storedPackage;
    QString deflatedPackage;
};

Fixture& fixture() {
    static Fixture made;
    return made;
}

void deploy(benchmark::State& state, const QString& package) {
    const QString folder = fixture().dir.filePath(QStringLiteral("packages/deployed"));
    for (auto _ : state) {
        Package::DeployTask task(package, folder);
        task.execute(nullptr);
        if (!task.succeeded())
            state.SkipWithError("the package did not deploy");
        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * qint64(kFiles) * kFileSize);
}

void BM_DeployStored(benchmark::State& state) {
    deploy(state, fixture().storedPackage);
}

void BM_DeployDeflated(benchmark::State& state) {
    deploy(state, fixture().deflatedPackage);
}

void BM_PlainCopy(benchmark::State& state) {
    const QString copy = fixture().dir.filePath(QStringLiteral("copy.bin"));
    for (auto _ : state) {
        if (!QFile::copy(fixture().plain, copy))
            state.SkipWithError("the copy failed");
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * qint64(kFiles) * kFileSize);
}

}  // namespace

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeployStored)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeployDeflated)->Unit(benchmark::kMillisecond)->UseRealTime();
