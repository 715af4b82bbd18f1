#include <qtaids/ExclusiveClient.h>
#include <qtaids/ExclusiveService.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Counts the three signals of one client.
struct Probe {
    int intercepted = 0;
    int appeared = 0;
    int released = 0;

    explicit Probe(ExclusiveClient& client) {
        QObject::connect(&client, &ExclusiveClient::intercepted, [this] { ++intercepted; });
        QObject::connect(&client, &ExclusiveClient::otherClientAppeared, [this] { ++appeared; });
        QObject::connect(&client, &ExclusiveClient::released, [this] { ++released; });
    }
};

TEST(ExclusiveClient, UseTakesTheServiceFromTheHolder) {
    ExclusiveService service;
    ExclusiveClient first(&service);
    ExclusiveClient second(&service);
    Probe p1(first), p2(second);
    EXPECT_FALSE(first.isInUse());

    first.use();
    EXPECT_TRUE(first.isInUse());
    EXPECT_EQ(&first, service.holder());
    first.use();
    EXPECT_EQ(0, p1.intercepted);

    second.use();
    EXPECT_TRUE(second.isInUse());
    EXPECT_FALSE(first.isInUse());
    EXPECT_EQ(1, p1.intercepted);
    EXPECT_EQ(0, p1.released);
    EXPECT_EQ(0, p2.intercepted);
}

TEST(ExclusiveClient, FinalizeGivesBackOnlyAHeldService) {
    ExclusiveService service;
    ExclusiveClient client(&service);
    Probe p(client);
    client.finalize();
    EXPECT_EQ(0, p.released);
    client.use();
    client.finalize();
    EXPECT_EQ(1, p.released);
    EXPECT_FALSE(client.isInUse());
    EXPECT_EQ(nullptr, service.holder());
}

TEST(ExclusiveClient, BreakAllEndsAnyHold) {
    ExclusiveService service;
    ExclusiveClient holder(&service);
    ExclusiveClient breaker(&service);
    Probe ph(holder), pb(breaker);

    breaker.breakAll();  // nobody holds: nothing happens
    EXPECT_EQ(0, ph.intercepted + ph.released + pb.intercepted + pb.released);

    holder.use();
    breaker.breakAll();
    EXPECT_EQ(1, ph.intercepted);
    EXPECT_EQ(nullptr, service.holder());
    EXPECT_FALSE(breaker.isInUse());

    breaker.use();
    breaker.breakAll();
    EXPECT_EQ(1, pb.released);
    EXPECT_EQ(nullptr, service.holder());
}

TEST(ExclusiveClient, JoiningTellsTheClientsAlreadyThere) {
    ExclusiveService service;
    ExclusiveClient first(&service);
    Probe p1(first);
    ExclusiveClient second(nullptr);
    Probe p2(second);
    second.setService(&service);
    EXPECT_EQ(1, p1.appeared);
    EXPECT_EQ(0, p2.appeared);
    ExclusiveClient third(&service);
    EXPECT_EQ(2, p1.appeared);
    EXPECT_EQ(1, p2.appeared);
    EXPECT_EQ(3, service.clients().size());
}

TEST(ExclusiveClient, MovingToAnotherServiceReleasesTheFirst) {
    ExclusiveService a, b;
    ExclusiveClient client(&a);
    Probe p(client);
    client.use();
    client.setService(&b);
    EXPECT_EQ(1, p.released);
    EXPECT_EQ(nullptr, a.holder());
    EXPECT_FALSE(client.isInUse());
    EXPECT_TRUE(a.clients().isEmpty());
    client.use();
    EXPECT_EQ(&client, b.holder());
}

TEST(ExclusiveClient, ServiceOrClientMayGoFirst) {
    auto service = std::make_unique<ExclusiveService>();
    auto gone = std::make_unique<ExclusiveClient>(service.get());
    ExclusiveClient stays(service.get());
    gone->use();
    gone.reset();
    EXPECT_EQ(nullptr, service->holder());
    EXPECT_EQ(1, service->clients().size());

    stays.use();
    service.reset();
    EXPECT_EQ(nullptr, stays.service());
    EXPECT_FALSE(stays.isInUse());
    stays.use();
    stays.finalize();
    EXPECT_FALSE(stays.isInUse());
}

// The player hold of an editing session follows the hold of the editor
// before it, and giving the player up gives that hold up too.
TEST(ExclusiveClient, CoupledClientsEndTogether) {
    ExclusiveService scene, player;
    ExclusiveClient outer(&scene);
    ExclusiveClient playerClient(&player);
    QObject::connect(&outer, &ExclusiveClient::intercepted, &playerClient, &ExclusiveClient::finalize);
    QObject::connect(&outer, &ExclusiveClient::otherClientAppeared, &playerClient, &ExclusiveClient::finalize);
    QObject::connect(&playerClient, &ExclusiveClient::released, &outer, &ExclusiveClient::finalize);

    outer.use();
    playerClient.use();
    ExclusiveClient other(&scene);  // joining the scene ends the player hold
    EXPECT_FALSE(playerClient.isInUse());
    EXPECT_FALSE(outer.isInUse()) << "giving the player up finalizes the outer client";

    outer.use();
    playerClient.use();
    other.use();
    EXPECT_FALSE(playerClient.isInUse());
    EXPECT_TRUE(other.isInUse());
}

TEST(ExclusiveClient, TheServiceTellsEachChangeOfItsHolder) {
    ExclusiveService service;
    auto first = std::make_unique<ExclusiveClient>(&service);
    ExclusiveClient second(&service);
    std::vector<ExclusiveClient*> holders;
    QObject::connect(&service, &ExclusiveService::holderChanged,
                     [&](ExclusiveClient* holder) { holders.push_back(holder); });

    first->use();
    first->use();
    second.use();
    second.finalize();
    first->use();
    ExclusiveClient* gone = first.get();
    first.reset();
    EXPECT_EQ(holders, (std::vector<ExclusiveClient*>{gone, &second, nullptr, gone, nullptr}))
        << "one report per change: taking a held service again and giving back a free one say nothing";
}

}  // namespace
