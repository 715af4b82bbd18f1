#include <usagehub/ApplicationTrackerFactory.h>
#include <usagehub/GeneralKorvelTracker.h>
#include <usagehub/IDataFiller.h>

#include <TestHttpServerThread.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

namespace {

using namespace Korvel::Tracking;

// Sets its key to its value, after noting what it found there.
class MarkFiller : public IDataFiller {
public:
    MarkFiller(std::string key, std::string value) : key_(std::move(key)), value_(std::move(value)) {}
    void appendParams(std::map<std::string, std::string>& parameters) override { parameters[key_] = value_; }

private:
    std::string key_;
    std::string value_;
};

QList<QJsonObject> events(TestHttpServerThread& server) {
    QList<QJsonObject> all;
    for (const QByteArray& body : server.bodies())
        for (const QJsonValue& value : QJsonDocument::fromJson(body).object().value(QStringLiteral("events")).toArray())
            all << value.toObject();
    return all;
}

class GeneralKorvelTrackerTest : public testing::Test {
protected:
    GeneralKorvelTrackerTest() {
        server.call([](TestHttpServer& s) { s.answer(QStringLiteral("/usage"), TestHttpServer::Answer{}); });
    }

    TestHttpServerThread server;
};

TEST_F(GeneralKorvelTrackerTest, EventsCarryTheirFillersSessionAndVersion) {
    boost::intrusive_ptr<GeneralKorvelTracker> tracker(new GeneralKorvelTracker);
    ApplicationTrackerFactory::AddWrapper(tracker);
    EXPECT_EQ(ApplicationTrackerFactory::GetApplicationTracker()->WrapperCount(), 1u);
    tracker->RegisterFiller(GeneralKorvelTracker::APP_EXIT, std::make_shared<MarkFiller>("LANG", "de"));
    tracker->RegisterFiller(GeneralKorvelTracker::APP_EXIT, std::make_shared<MarkFiller>("LANG", "fr"));
    tracker->Initialize(server.url(QStringLiteral("/usage")).toString().toStdString(), "2.5", "editor");
    tracker->SetSessionParameters({{GeneralKorvelTracker::SID, "run-7"}});
    tracker->TrackEvent("SPLIT_CLICKED", {{"A", "1"}});
    tracker->TrackEvent(GeneralKorvelTracker::APP_EXIT, {});
    tracker->Shutdown();
    EXPECT_EQ(ApplicationTrackerFactory::GetApplicationTracker()->WrapperCount(), 0u);

    const QList<QJsonObject> sent = events(server);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].value("event").toString(), "SPLIT_CLICKED");
    EXPECT_EQ(sent[0].value("parameters").toObject(), (QJsonObject{{"A", "1"}}));
    EXPECT_EQ(sent[0].value("session").toObject(), (QJsonObject{{"SID", "run-7"}}));
    EXPECT_EQ(sent[0].value("version").toString(), "2.5");
    EXPECT_EQ(sent[0].value("module").toString(), "editor");
    // The later filler of the same key wins.
    EXPECT_EQ(sent[1].value("parameters").toObject(), (QJsonObject{{"LANG", "fr"}}));
}

TEST_F(GeneralKorvelTrackerTest, AddressesThatAreNotSafeSendNothing) {
    const QString port = QString::number(server.url("/").port());
    for (const QString& address :
         {QString(), QStringLiteral("not an address"), QStringLiteral("ftp://127.0.0.1:%1/usage").arg(port),
          QStringLiteral("http://example.invalid:%1/usage").arg(port)}) {
        boost::intrusive_ptr<GeneralKorvelTracker> tracker(new GeneralKorvelTracker);
        tracker->Initialize(address.toStdString(), "1", "m");
        tracker->TrackEvent("SPLIT_CLICKED", {});
        tracker->Shutdown();
    }
    EXPECT_TRUE(events(server).isEmpty());
}

}  // namespace
