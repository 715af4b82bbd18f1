// Two bus endpoints in two processes: this one and a peer that it starts
// (the same program with --peer), on a private runtime folder. Times a
// message's round trip to the peer and back, the messages a second that
// reach the peer with their results, and the CPU an idle and a waiting
// endpoint use.
#include <Ziveva/Context.h>
#include <Ziveva/Listener.h>

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

using Korvel::Ziveva::Context;
using Korvel::Ziveva::ErrorCode;

const QString contextName = QStringLiteral("bench");

// The peer: answers a message whose payload begins with "echo" with the
// same payload, and takes any other quietly.
class Echo final : public Korvel::Ziveva::Listener {
public:
    Context* context = nullptr;
    void OnMessage(const QString& from, const QByteArray& what) override {
        if (what.startsWith("echo"))
            context->Say(from, what);
    }
    void OnResult(long long, ErrorCode, const QString&) override {}
    void OnNewMember(const QString&) override {}
    void OnMemberQuit(const QString&) override {}
};

int RunPeer(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    auto echo = std::make_shared<Echo>();
    Context context(contextName, "peer", echo);
    echo->context = &context;
    return application.exec();
}

// This process's endpoint and the peer process, made once.
class Bus {
public:
    static Bus& Get() {
        if (!instance)
            instance.reset(new Bus);
        return *instance;
    }
    // Ends the peer and the endpoint while the application still runs.
    static void Release() { instance.reset(); }

    Context& context() { return *context_; }

    // Runs events until `done` holds or 10 s have passed.
    static bool RunUntil(Context& context, const std::function<bool()>& done) {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        auto check = [&] {
            if (done())
                loop.quit();
        };
        const auto a = QObject::connect(&context, &Context::GotMessage, &loop, check);
        const auto b = QObject::connect(&context, &Context::GotResult, &loop, check);
        limit.start(10000);
        if (!done())
            loop.exec();
        QObject::disconnect(a);
        QObject::disconnect(b);
        return done();
    }

    ~Bus() {
        context_.reset();
        peer_.kill();
        peer_.waitForFinished();
    }

private:
    Bus() {
        qputenv("XDG_RUNTIME_DIR", folder_.path().toUtf8());
        context_ = std::make_unique<Context>(contextName, "bench", nullptr);
        context_->WaitMember("bench", 10000);
        peer_.setProcessChannelMode(QProcess::ForwardedChannels);
        peer_.start(QCoreApplication::applicationFilePath(), {"--peer"});
        context_->WaitMember("peer", 10000);
    }

    static std::unique_ptr<Bus> instance;
    QTemporaryDir folder_;
    std::unique_ptr<Context> context_;
    QProcess peer_;
};

std::unique_ptr<Bus> Bus::instance;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_RoundTrip(benchmark::State& state) {
    Context& context = Bus::Get().context();
    const QByteArray payload = "echo " + QByteArray(int(state.range(0)), 'x');
    std::vector<double> micros;
    int received = 0;
    const auto connection = QObject::connect(&context, &Context::GotMessage, [&] { ++received; });
    for (auto _ : state) {
        const int before = received;
        QElapsedTimer timer;
        timer.start();
        context.Say("peer", payload);
        if (!Bus::RunUntil(context, [&] { return received > before; })) {
            state.SkipWithError("no answer");
            break;
        }
        micros.push_back(timer.nsecsElapsed() / 1000.0);
    }
    QObject::disconnect(connection);
    context.WaitForAllMessagesSent(10000);
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_RoundTrip)->Arg(16)->Arg(4096)->Unit(benchmark::kMicrosecond);

// Messages said in a burst until every one has reached the peer and
// brought its result.
void BM_Throughput(benchmark::State& state) {
    Context& context = Bus::Get().context();
    const int count = int(state.range(0));
    const QByteArray payload = "<OPEN_PROJECT:/home/user/Projects/trip.rmpj>";
    int ok = 0;
    const auto connection = QObject::connect(&context, &Context::GotResult, [&](long long, ErrorCode code, const QString&) {
        if (code == Korvel::Ziveva::Ok)
            ++ok;
    });
    for (auto _ : state) {
        ok = 0;
        for (int i = 0; i < count; ++i)
            context.Say("peer", payload);
        if (!context.WaitForAllMessagesSent(60000) || ok != count) {
            state.SkipWithError("messages without results");
            break;
        }
    }
    QObject::disconnect(connection);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Throughput)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// CPU used by this process while its endpoint idles in the event loop, and
// while it waits for a member that never comes.
void BM_IdleCpu(benchmark::State& state) {
    Context& context = Bus::Get().context();
    double cpu = 0;
    for (auto _ : state) {
        const double before = CpuSeconds();
        if (state.range(0) == 0) {
            QEventLoop loop;
            QTimer::singleShot(1000, &loop, &QEventLoop::quit);
            loop.exec();
        } else {
            context.WaitMember("absent", 1000);
        }
        cpu += CpuSeconds() - before;
    }
    state.counters["cpu_ms_per_s"] = cpu * 1000 / state.iterations();
}
BENCHMARK(BM_IdleCpu)->ArgName("waiting")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--peer")
        return RunPeer(argc, argv);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Bus::Release();
    benchmark::Shutdown();
    return 0;
}
