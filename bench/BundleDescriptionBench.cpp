// Reading a bundle's description file ("versions.xml") that holds many
// attributes: the time grows with the file's size, not with its square.
#include <logic/Bundle/BundleDescription.h>
#include <logic/Bundle/DescriptionParseRules.h>
#include <logic/Bundle/IContentReader.h>

#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

namespace {

// One description file, in memory.
class OneFile : public Bundle::IContentReader {
public:
    explicit OneFile(QByteArray bytes) : bytes_(std::move(bytes)) {}
    bool GetContent(const QString& name, QByteArray& content) const override {
        if (name != QLatin1String("versions.xml"))
            return false;
        content = bytes_;
        return true;
    }

private:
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
    const auto reader = std::make_shared<OneFile>(description(int(state.range(0))));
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

}  // namespace

BENCHMARK_MAIN();
