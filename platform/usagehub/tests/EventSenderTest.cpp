#include <usagehub/EventSender.h>

#include <EventLoop.h>
#include <TestHttpServer.h>
#include <TestHttpServerThread.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtNetwork/QTcpServer>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Korvel::Tracking::EventSender;
using namespace std::chrono_literals;

QJsonObject event(int n) {
    return QJsonObject{{QStringLiteral("n"), n}};
}

// The numbers of the events of every batch the server received, in order.
QList<int> received(const TestHttpServer& server) {
    QList<int> numbers;
    for (const QByteArray& body : server.bodies())
        for (const QJsonValue& value : QJsonDocument::fromJson(body).object().value(QStringLiteral("events")).toArray())
            numbers << value.toObject().value(QStringLiteral("n")).toInt();
    return numbers;
}

// An address on this machine where nothing listens.
QUrl closedAddress() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QUrl(QStringLiteral("http://127.0.0.1:%1/events").arg(probe.serverPort()));
}

class EventSenderTest : public testing::Test {
protected:
    EventSenderTest() { server.answer(QStringLiteral("/events"), TestHttpServer::Answer{}); }

    TestHttpServer server;
};

TEST_F(EventSenderTest, EventsGoInBatchesInTheirOrder) {
    EventSender::Options options;
    options.batchInterval = 50;
    options.maxBatch = 3;
    EventSender sender(server.url(QStringLiteral("/events")), options);
    for (int n = 0; n < 7; ++n)
        sender.post(event(n));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return received(server).size() == 7 && sender.queued() == 0; }, 10s));
    EXPECT_EQ(received(server), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    for (const QByteArray& body : server.bodies())
        EXPECT_LE(QJsonDocument::fromJson(body).object().value(QStringLiteral("events")).toArray().size(), 3);
    EXPECT_EQ(server.requests().size(), 3);
}

TEST(EventSenderFlushTest, AFlushDeliversWithoutWaitingForTheBatch) {
    // The flush holds this thread; the server answers from its own.
    TestHttpServerThread server;
    server.call([](TestHttpServer& s) { s.answer(QStringLiteral("/events"), TestHttpServer::Answer{}); });
    EventSender::Options options;
    options.batchInterval = 60000;
    EventSender sender(server.url(QStringLiteral("/events")), options);
    sender.post(event(1));
    sender.post(event(2));
    EXPECT_TRUE(sender.flush(10000));
    EXPECT_EQ(sender.queued(), 0);
    EXPECT_EQ(server.call([](TestHttpServer& s) { return received(s); }), (QList<int>{1, 2}));
}

TEST_F(EventSenderTest, RefusedBatchesStayQueuedAndGoLater) {
    server.answer(QStringLiteral("/events"), TestHttpServer::Answer{503, {}});
    EventSender::Options options;
    options.batchInterval = 10;
    options.retryInterval = 100;
    EventSender sender(server.url(QStringLiteral("/events")), options);
    sender.post(event(1));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return server.requests().size() >= 1; }, 10s));
    EXPECT_EQ(sender.queued(), 1);
    server.answer(QStringLiteral("/events"), TestHttpServer::Answer{});
    ASSERT_TRUE(TestSupport::waitUntil([&] { return sender.queued() == 0; }, 10s));
    EXPECT_EQ(received(server).last(), 1);
}

TEST(EventSenderOfflineTest, AnUnreachableAddressNeverBlocksAndKeepsTheBound) {
    EventSender::Options options;
    options.batchInterval = 1;
    options.retryInterval = 5;
    options.maxQueue = 20;
    EventSender sender(closedAddress(), options);
    QElapsedTimer posting;
    posting.start();
    for (int n = 0; n < 1000; ++n) {
        sender.post(event(n));
        ASSERT_LE(sender.queued(), 20);
    }
    EXPECT_LT(posting.elapsed(), 1000);
    EXPECT_EQ(sender.queued(), 20);
    EXPECT_EQ(sender.dropped(), 980);

    QElapsedTimer flushing;
    flushing.start();
    EXPECT_FALSE(sender.flush(5000));
    // A refused connection ends the flush at once, not at its bound.
    EXPECT_LT(flushing.elapsed(), 4000);
    EXPECT_EQ(sender.queued(), 20);
}

}  // namespace
