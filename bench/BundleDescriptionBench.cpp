// Reading a bundle's description file ("versions.xml") and a content
// package's ("version.xml" with its identifier) that hold many attributes:
// the time grows with the file's size, not with its square.
#include <logic/Bundle/BundleDescription.h>
#include <logic/Bundle/DescriptionParseRules.h>
#include <logic/Bundle/IContentReader.h>
#include <logic/Package/PackageDescription.h>

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

namespace {

// One description file, in memory.
class OneFile : public Bundle::IContentReader {
public:
    OneFile(QString name, QByteArray bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}
    bool GetContent(const QString& name, QByteArray& content) const override {
        if (name != name_)
            return false;
        content = bytes_;
        return true;
    }

private:
    QString name_;
    QByteArray bytes_;
};

// The project element, then `count` attributes on elements of two each.
QByteArray description(int count) {
    QByteArray text = R"(<versions><project file="project.xml" version="23"/><additionals>)";
    for (int i = 0; i < count; i += 2)
        text += "<v a=\"" + QByteArray::number(i) + "\" b=\"x\"/>";
    return text + "</additionals></versions>";
}

void BM_DescriptionWithManyAttributes(benchmark::State& state) {
    const auto reader = std::make_shared<OneFile>(QStringLiteral("versions.xml"), description(int(state.range(0))));
    const Bundle::DescriptionParseRules rules = createParseRules();
    for (auto _ : state) {
        const Bundle::BundleDescription read(reader, rules);
        if (read.bundleVersion() != 23)
            state.SkipWithError("the version was not read");
        benchmark::DoNotOptimize(read.manifestFile());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DescriptionWithManyAttributes)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A package's version file with `count` attributes: on elements of two each
// beside the identifier, or all on the identifier's element, which no
// description has.
QByteArray packageVersionFile(int count, bool onOneElement) {
    QByteArray text = R"(<versions><project file="config.xml" version="1"/><additionals>)";
    if (onOneElement) {
        text += "<uuid";
        for (int i = 0; i < count; ++i)
            text += " a" + QByteArray::number(i) + "=\"\"";
        text += ">";
    } else {
        for (int i = 0; i < count; i += 2)
            text += "<v a=\"" + QByteArray::number(i) + "\" b=\"x\"/>";
        text += "<uuid>";
    }
    return text + "9b2e0d5c-3f4a-4c1e-8f00-1d2c3b4a5e6f</uuid></additionals></versions>";
}

void runPackageId(benchmark::State& state, bool onOneElement) {
    const auto reader = std::make_shared<OneFile>(QStringLiteral("version.xml"),
                                                  packageVersionFile(int(state.range(0)), onOneElement));
    const Bundle::DescriptionParseRules rules = Package::packageRules();
    for (auto _ : state) {
        const Package::PackageDescription read(reader, rules);
        if (read.packageId().isEmpty() == !onOneElement)
            state.SkipWithError(onOneElement ? "the identifier was read" : "the identifier was not read");
        benchmark::DoNotOptimize(read.bundleVersion());
    }
    state.SetComplexityN(state.range(0));
}

void BM_PackageIdBesideManyAttributes(benchmark::State& state) {
    runPackageId(state, false);
}
BENCHMARK(BM_PackageIdBesideManyAttributes)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_PackageIdWithManyAttributes(benchmark::State& state) {
    runPackageId(state, true);
}
BENCHMARK(BM_PackageIdWithManyAttributes)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
