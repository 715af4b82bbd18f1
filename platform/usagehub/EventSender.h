#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include <memory>

namespace Korvel::Tracking {

// Sends usage events to one address in batches, as JSON posts
// ({"events": [...]}), from a thread of its own: posting never waits for
// the network. Events wait in a bounded queue while the address cannot be
// reached; when it is full the oldest go first. Never logs the address.
class EventSender {
public:
    struct Options {
        // Milliseconds an event may wait for others to share its batch.
        int batchInterval = 2000;
        int maxBatch = 50;
        int maxQueue = 500;
        // Milliseconds before a failed batch is tried again.
        int retryInterval = 30000;
        // Milliseconds a post may take.
        int transferTimeout = 10000;
    };

    EventSender(const QUrl& address, const Options& options);
    // Stops the thread; what is still queued is dropped.
    ~EventSender();

    EventSender(const EventSender&) = delete;
    EventSender& operator=(const EventSender&) = delete;

    // Any thread.
    void post(const QJsonObject& event);
    // Sends what is queued at once and waits up to `timeout` milliseconds
    // for it to arrive; stops at the first failure. True when nothing is
    // left. Posting goes on working afterwards.
    bool flush(int timeout);

    // Events waiting to be delivered; events dropped for the bound.
    int queued() const;
    int dropped() const;

private:
    class Worker;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Tracking
