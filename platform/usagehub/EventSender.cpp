#include "usagehub/EventSender.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <glog/logging.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace Korvel::Tracking {

struct EventSender::Impl {
    Impl(const QUrl& address, const Options& options) : address(address), options(options) {}

    const QUrl address;
    const Options options;

    std::mutex mutex;  // protects the members down to `failed`
    std::condition_variable settled;
    // Each event with its number; the oldest first.
    std::deque<std::pair<long long, QJsonObject>> queue;
    long long nextNumber = 0;
    int dropped = 0;
    bool inFlight = false;
    // A flush asks for batches back to back, without waiting.
    bool draining = false;
    bool failed = false;

    QThread thread;
    Worker* worker = nullptr;
};

// Lives on the sender's thread with the network access and the timer.
class EventSender::Worker : public QObject {
public:
    explicit Worker(Impl& impl) : impl_(impl) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { send(); });
        network_.setParent(this);
        timer_.setParent(this);
    }

    // Arms the batch timer, or sends at once when draining or full.
    void poke() {
        bool now = false;
        {
            std::lock_guard<std::mutex> lock(impl_.mutex);
            if (impl_.inFlight || impl_.queue.empty())
                return;
            now = impl_.draining || int(impl_.queue.size()) >= impl_.options.maxBatch;
        }
        if (now)
            send();
        else if (!timer_.isActive())
            timer_.start(impl_.options.batchInterval);
    }

private:
    void send() {
        timer_.stop();
        QJsonArray events;
        long long last = -1;
        {
            std::lock_guard<std::mutex> lock(impl_.mutex);
            if (impl_.inFlight || impl_.queue.empty())
                return;
            for (const auto& entry : impl_.queue) {
                if (events.size() >= impl_.options.maxBatch)
                    break;
                events.append(entry.second);
                last = entry.first;
            }
            impl_.inFlight = true;
        }
        QNetworkRequest request(impl_.address);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setTransferTimeout(impl_.options.transferTimeout);
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("events"), events}}).toJson(QJsonDocument::Compact);
        QNetworkReply* reply = network_.post(request, body);
        QObject::connect(reply, &QNetworkReply::finished, this, [this, reply, last] { finished(reply, last); });
    }

    void finished(QNetworkReply* reply, long long last) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool delivered = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
        if (!delivered)
            LOG(WARNING) << "Usage events could not be delivered; they wait for the next try";
        reply->deleteLater();
        {
            std::lock_guard<std::mutex> lock(impl_.mutex);
            impl_.inFlight = false;
            if (delivered)
                while (!impl_.queue.empty() && impl_.queue.front().first <= last)
                    impl_.queue.pop_front();
            else
                impl_.failed = true;
        }
        impl_.settled.notify_all();
        if (delivered)
            poke();
        else
            timer_.start(impl_.options.retryInterval);
    }

    Impl& impl_;
    QNetworkAccessManager network_;
    QTimer timer_;
};

EventSender::EventSender(const QUrl& address, const Options& options)
    : impl_(std::make_unique<Impl>(address, options)) {
    impl_->thread.setObjectName(QStringLiteral("UsageEvents"));
    impl_->worker = new Worker(*impl_);
    impl_->worker->moveToThread(&impl_->thread);
    QObject::connect(&impl_->thread, &QThread::finished, impl_->worker, &QObject::deleteLater);
    impl_->thread.start();
}

EventSender::~EventSender() {
    impl_->thread.quit();
    impl_->thread.wait();
}

void EventSender::post(const QJsonObject& event) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->queue.emplace_back(impl_->nextNumber++, event);
        // The batch in flight is never the one dropped from under it: a
        // delivered batch removes only events up to its last number.
        while (int(impl_->queue.size()) > impl_->options.maxQueue) {
            impl_->queue.pop_front();
            ++impl_->dropped;
        }
    }
    Worker* worker = impl_->worker;
    QMetaObject::invokeMethod(worker, [worker] { worker->poke(); }, Qt::QueuedConnection);
}

bool EventSender::flush(int timeout) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    std::unique_lock<std::mutex> lock(impl_->mutex);
    impl_->draining = true;
    impl_->failed = false;
    lock.unlock();
    Worker* worker = impl_->worker;
    QMetaObject::invokeMethod(worker, [worker] { worker->poke(); }, Qt::QueuedConnection);
    lock.lock();
    impl_->settled.wait_until(lock, deadline, [this] {
        return !impl_->inFlight && (impl_->queue.empty() || impl_->failed);
    });
    impl_->draining = false;
    return impl_->queue.empty();
}

int EventSender::queued() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return int(impl_->queue.size());
}

int EventSender::dropped() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->dropped;
}

}  // namespace Korvel::Tracking
