#pragma once

#include <engine/FilterStream.h>

#include <engine/core/WaitedOnThread.h>

#include <atomic>
#include <memory>
#include <utility>

namespace Korvel::Test {

// Counts the reads and seeks of a stream made on threads a user waits on
// (WaitedOnThread) and elsewhere, passing them on to the source. The stream
// holds the counts with the test: a player's threads may go on reading it
// after the test's locals are gone.
struct ReadThreads {
    std::atomic<int> waitedOn{0};
    std::atomic<int> elsewhere{0};

    void note() { ++(WaitedOnThread::IsCurrent() ? waitedOn : elsewhere); }
};

template <class I>
class WaitedOnReads final : public Proc::FilterStream<I> {
public:
    WaitedOnReads(boost::intrusive_ptr<I> source, std::shared_ptr<ReadThreads> threads)
        : Proc::FilterStream<I>(std::move(source)), threads_(std::move(threads)) {}

    auto Read() -> decltype(std::declval<I&>().Read()) override {
        threads_->note();
        return this->source_->Read();
    }
    void DoSeek() override {
        threads_->note();
        this->source_->DoSeek();
    }

private:
    const std::shared_ptr<ReadThreads> threads_;
};

// `source` with its reads and seeks counted in `threads`.
template <class I>
boost::intrusive_ptr<I> CountReadThreads(boost::intrusive_ptr<I> source, std::shared_ptr<ReadThreads> threads) {
    return boost::intrusive_ptr<I>(new WaitedOnReads<I>(std::move(source), std::move(threads)));
}

}  // namespace Korvel::Test
