#pragma once

#include "TestHttpServer.h"

#include <QtCore/QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

// A TestHttpServer that answers from a thread of its own, for code that
// waits for an answer on the test's thread. Every access runs on the
// server's thread.
class TestHttpServerThread {
public:
    TestHttpServerThread() {
        context_.moveToThread(&thread_);
        thread_.start();
    }

    ~TestHttpServerThread() {
        run([this] { server_.reset(); });
        thread_.quit();
        thread_.wait();
    }

    // Runs `f` with the server on its thread and gives its result.
    template <class F>
    auto call(F f) {
        using Result = decltype(f(std::declval<TestHttpServer&>()));
        if constexpr (std::is_void_v<Result>) {
            run([&] { f(server()); });
        } else {
            Result result{};
            run([&] { result = f(server()); });
            return result;
        }
    }

    QUrl url(const QString& path) {
        return call([&](TestHttpServer& server) { return server.url(path); });
    }
    QList<QByteArray> bodies() {
        return call([](TestHttpServer& server) { return server.bodies(); });
    }

private:
    // Runs `f` on the server's thread and waits until it has run. Both sides
    // hold a standard lock around the call, which ThreadSanitizer sees,
    // unlike the lock of Qt's blocking queued call: what the call reads and
    // writes in the caller's frame is ordered with what the caller does next.
    template <class F>
    void run(F f) {
        std::mutex mutex;
        std::condition_variable ran;
        bool done = false;
        std::unique_lock<std::mutex> lock(mutex);
        QMetaObject::invokeMethod(
            &context_,
            [&] {
                const std::lock_guard<std::mutex> held(mutex);
                f();
                done = true;
                ran.notify_one();
            },
            Qt::QueuedConnection);
        ran.wait(lock, [&] { return done; });
    }

    TestHttpServer& server() {
        if (!server_)
            server_ = std::make_unique<TestHttpServer>();
        return *server_;
    }

    QThread thread_;
    QObject context_;
    // Made and destroyed on the thread.
    std::unique_ptr<TestHttpServer> server_;
};
