#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <interface/Stream/View.h>

#include <engine/IData.h>
#include <engine/IDataAudio.h>
#include <engine/IDataVideo.h>
#include <engine/IFormatCodecAudio.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/core/Property.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// An engine stream that does nothing but count its destruction: the views
// only pass references to streams around.
template <class I>
class FakeStream : public I {
public:
    explicit FakeStream(int* destroyed) : destroyed_(destroyed) {}

    void Initialize(const Korvel::Core::Property&) override {}
    Korvel::Core::Property GetSettings() const override { return {}; }
    long long GetDuration() const override { return 0; }
    long long GetPosition() override { return 0; }
    boost::intrusive_ptr<Korvel::Proc::IData> ReadStream() override { return nullptr; }
    void RequestSeek(long long, boost::intrusive_ptr<Korvel::Proc::IStream>) override {}
    void DoSeek() override {}
    bool GetSeekResult() override { return false; }
    Korvel::Core::Property GetStatistic() const override { return {}; }
    void Terminate() override {}
    bool IsTerminated() const override { return false; }
    void ReleaseInternalData() override {}
    decltype(std::declval<I&>().Read()) Read() override { return nullptr; }
    decltype(std::declval<const I&>().GetFormatCodec()) GetFormatCodec() const override { return nullptr; }

protected:
    ~FakeStream() override { ++*destroyed_; }

private:
    int* destroyed_;
};

// Serves one source: takes the stream objects asking for it, makes a stream
// available at once and hands it over while a consumer uses it.
template <class M, class I>
class Provider : public Stream::View<M, I> {
public:
    using S = Stream::Object<M, I>;

    Provider(const M* served, boost::intrusive_ptr<I> stream) : PubSub::Agent("Provider"), served(served),
                                                                 stream(std::move(stream)) {
        this->owner.adder.subscribeAll(this->typeName());
    }

    void addRequested(S* object) override {
        if (object->source != served)
            return;
        provide(object);
        Stream::View<M, I>::addRequested(object);
    }
    void changeRequested(S* object, S* wanted) override {
        if (wanted->isUsing && !object->isUsing)
            provide(wanted);
        Stream::View<M, I>::changeRequested(object, wanted);
    }
    // Replaces the stream of an owned object, as a rebuild does.
    void rebuild(const S* object, boost::intrusive_ptr<I> rebuilt) {
        auto chain = this->change(object);
        chain->impl = std::move(rebuilt);
        ++chain->version;
    }

private:
    void provide(S* object) {
        object->impl = stream;
        object->isAvailable = true;
    }

    const M* served;
    boost::intrusive_ptr<I> stream;
};

// Asks for streams and records what it hears.
template <class M, class I>
class Consumer : public Stream::View<M, I> {
public:
    using S = Stream::Object<M, I>;

    Consumer() : PubSub::Agent("Consumer") {}

    // Asks for the object and follows it, also when no provider took it.
    void request(S* object) {
        this->doAdd(object, false);
        if (!follows(object))
            this->streamObserve(object);
    }
    void use(const S* object, bool value) { this->change(object)->isUsing = value; }
    void narrow(const S* object, long long from, long long to) {
        auto chain = this->change(object);
        chain->from = from;
        chain->to = to;
    }
    // Asks for the removal and stops following the object in any case.
    void release(const S* object) {
        this->doRemove(object);
        if (follows(object))
            this->streamForget(object);
    }
    bool follows(const S* object) const { return this->streamIsObserved(object); }

    void sourceChanged(const S*) override { log.push_back("sourceChanged"); }
    void implChanged(const S*) override { log.push_back("implChanged"); }
    void versionChanged(const S*) override { log.push_back("versionChanged"); }
    void isUsing(const S*, bool value) override { log.push_back(std::string("isUsing(") + (value ? "true)" : "false)")); }
    void isAvailable(const S*, bool value) override {
        log.push_back(std::string("isAvailable(") + (value ? "true)" : "false)"));
    }

    Log log;
};

// Overrides only the forms without an object.
template <class M, class I>
class PlainConsumer : public Stream::View<M, I> {
public:
    PlainConsumer() : PubSub::Agent("PlainConsumer") {}
    void observe(const Stream::Object<M, I>* object) { this->streamObserve(object); }

    void sourceChanged() override { log.push_back("sourceChanged"); }
    void implChanged() override { log.push_back("implChanged"); }
    void versionChanged() override { log.push_back("versionChanged"); }
    void isUsing(bool value) override { log.push_back(std::string("isUsing(") + (value ? "true)" : "false)")); }
    void isAvailable(bool value) override {
        log.push_back(std::string("isAvailable(") + (value ? "true)" : "false)"));
    }

    Log log;
};

template <class M, class I>
struct Kind {
    using Media = M;
    using Engine = I;
};

template <class K>
class StreamViewTest : public ::testing::Test {
protected:
    using M = typename K::Media;
    using I = typename K::Engine;
    using S = Stream::Object<M, I>;

    int destroyed = 0;
    M source;
    boost::intrusive_ptr<I> stream{new FakeStream<I>(&destroyed)};
};

using Kinds = ::testing::Types<Kind<Media::Video, Korvel::Proc::IStreamVideo>,
                               Kind<Media::Audio, Korvel::Proc::IStreamAudio>>;
TYPED_TEST_SUITE(StreamViewTest, Kinds);

TYPED_TEST(StreamViewTest, AConsumersStreamFromRequestToRemoval) {
    using M = typename TestFixture::M;
    using I = typename TestFixture::I;
    Provider<M, I> provider(&this->source, this->stream);
    Consumer<M, I> consumer;
    typename TestFixture::S object;
    object.source = &this->source;

    consumer.request(&object);
    EXPECT_TRUE(consumer.follows(&object));
    EXPECT_EQ(consumer.log, (Log{"sourceChanged", "implChanged", "isAvailable(true)"}));
    EXPECT_EQ(object.impl, this->stream);

    consumer.log.clear();
    consumer.use(&object, true);
    EXPECT_TRUE(object.isUsing) << "applied before the request returns";
    EXPECT_EQ(consumer.log, Log{"isUsing(true)"});

    consumer.log.clear();
    consumer.narrow(&object, 1000, 5000);
    EXPECT_EQ(object.from, 1000);
    EXPECT_EQ(object.to, 5000);
    EXPECT_TRUE(consumer.log.empty()) << "from and to call no hook";

    int rebuiltDestroyed = 0;
    boost::intrusive_ptr<I> rebuilt(new FakeStream<I>(&rebuiltDestroyed));
    provider.rebuild(&object, rebuilt);
    EXPECT_EQ(consumer.log, (Log{"implChanged", "versionChanged"}));
    EXPECT_EQ(object.version, 1);

    consumer.log.clear();
    consumer.use(&object, false);
    EXPECT_EQ(consumer.log, Log{"isUsing(false)"});

    consumer.use(&object, true);
    consumer.log.clear();
    consumer.release(&object);
    EXPECT_EQ(consumer.log, (Log{"sourceChanged", "implChanged", "versionChanged", "isUsing(false)",
                                 "isAvailable(false)"}))
        << "a removal reports the last values";
    EXPECT_FALSE(consumer.follows(&object));
}

TYPED_TEST(StreamViewTest, AnObjectAskingForUseAtOnceGetsItsStreamWithTheAddition) {
    using M = typename TestFixture::M;
    using I = typename TestFixture::I;
    Provider<M, I> provider(&this->source, this->stream);
    Consumer<M, I> consumer;
    typename TestFixture::S object;
    object.source = &this->source;
    object.isUsing = true;

    consumer.request(&object);
    EXPECT_EQ(object.impl, this->stream);
    EXPECT_TRUE(object.isAvailable);
    EXPECT_EQ(consumer.log, (Log{"sourceChanged", "implChanged", "isUsing(true)", "isAvailable(true)"}));
    consumer.release(&object);
}

TYPED_TEST(StreamViewTest, ASourceThatNoProviderServesGetsNoStream) {
    using M = typename TestFixture::M;
    using I = typename TestFixture::I;
    M otherSource;
    Provider<M, I> provider(&otherSource, this->stream);
    Consumer<M, I> consumer;
    typename TestFixture::S object;
    object.source = &this->source;

    consumer.request(&object);
    consumer.log.clear();
    consumer.use(&object, true);
    EXPECT_FALSE(object.isUsing);
    EXPECT_FALSE(object.impl);
    EXPECT_TRUE(consumer.log.empty());
    consumer.release(&object);
}

TYPED_TEST(StreamViewTest, StreamsLiveWhileSomeHolderKeepsAReference) {
    using M = typename TestFixture::M;
    using I = typename TestFixture::I;
    I* raw = this->stream.get();
    {
        Provider<M, I> provider(&this->source, this->stream);
        Consumer<M, I> consumer;
        typename TestFixture::S object;
        object.source = &this->source;
        consumer.request(&object);
        EXPECT_EQ(raw->UseCount(), 3) << "the test, the provider and the object";

        consumer.use(&object, true);
        consumer.narrow(&object, 0, 10);
        EXPECT_EQ(raw->UseCount(), 3) << "the old states of the changes are gone";

        {
            typename TestFixture::S copy(object);
            EXPECT_EQ(raw->UseCount(), 4);
        }
        boost::intrusive_ptr<I> consumersOwn = object.impl;
        consumer.release(&object);
        EXPECT_EQ(raw->UseCount(), 4) << "removal leaves the object's state alone";
    }
    EXPECT_EQ(raw->UseCount(), 1);
    EXPECT_EQ(this->destroyed, 0);
    this->stream.reset();
    EXPECT_EQ(this->destroyed, 1);
}

TYPED_TEST(StreamViewTest, TheFormsWithAnObjectCallThoseWithout) {
    using M = typename TestFixture::M;
    using I = typename TestFixture::I;
    Provider<M, I> provider(&this->source, this->stream);
    Consumer<M, I> consumer;
    PlainConsumer<M, I> plain;
    typename TestFixture::S object;
    object.source = &this->source;
    consumer.request(&object);
    plain.observe(&object);
    EXPECT_EQ(plain.log, (Log{"sourceChanged", "implChanged", "isAvailable(true)"}));
    plain.log.clear();
    consumer.use(&object, true);
    EXPECT_EQ(plain.log, Log{"isUsing(true)"});
    consumer.release(&object);
}

}  // namespace
