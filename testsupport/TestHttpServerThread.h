#pragma once

#include "TestHttpServer.h"

#include <QtCore/QThread>

#include <memory>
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
        QMetaObject::invokeMethod(&context_, [this] { server_.reset(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    // Runs `f` with the server on its thread and gives its result.
    template <class F>
    auto call(F f) {
        using Result = decltype(f(std::declval<TestHttpServer&>()));
        if constexpr (std::is_void_v<Result>) {
            QMetaObject::invokeMethod(&context_, [&] { f(server()); }, Qt::BlockingQueuedConnection);
        } else {
            Result result{};
            QMetaObject::invokeMethod(&context_, [&] { result = f(server()); }, Qt::BlockingQueuedConnection);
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
