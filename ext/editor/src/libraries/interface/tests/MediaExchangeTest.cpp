#include <basekit/IRefCountable.h>
#include <interface/Media/BaseController.h>
#include <interface/Media/Messages.h>
#include <interface/Media/PreviewGenerator.h>
#include <interface/Media/StreamBuilder.h>
#include <interface/StaticPreview/ImageObject.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

// Stand-ins for the engine's video and audio streams and for the output's
// resize settings and sample format: the exchanges only pass the streams'
// references on, and the settings by address.
class Stream : public Korvel::IRefCountable {
public:
    explicit Stream(int* deaths) : deaths_(deaths) {}
    ~Stream() override { ++*deaths_; }

private:
    int* deaths_;
};
struct VideoStream : Stream {
    using Stream::Stream;
};
struct AudioStream : Stream {
    using Stream::Stream;
};
struct Resize {
    int width = 0;
};
struct Samples {
    int rate = 0;
};

struct TrackedPreview : StaticPreview::ImageObject {
    explicit TrackedPreview(int* deaths) : deaths(deaths) {}
    ~TrackedPreview() override { ++*deaths; }
    int* deaths;
};

// A source controller that builds a fresh stream per request, or none, or
// fails, and records what it was asked.
template <class M, class S, class Settings>
class SourceController : public Media::BaseController<M, S, Settings> {
public:
    SourceController() : PubSub::Agent("SourceController") {
        this->subscribeAll(typeid(Media::Source<M>).name());
    }

    boost::intrusive_ptr<S> buildStream(const Media::Source<M>* source, const Settings& settings,
                                        const boost::intrusive_ptr<S>& stream, const M* format,
                                        long long length) override {
        seenSettings = &settings;
        seenInput = stream.get();
        seenFormat = format;
        seenLength = length;
        if (fails)
            throw std::runtime_error("no stream");
        if (!builds)
            return nullptr;
        auto* made = new S(&builtDeaths);
        built[source] = made;
        return made;
    }

    StaticPreview::Object* generatePreview(const Media::Source<M>*, const Settings& settings,
                                           const boost::intrusive_ptr<S>& stream) override {
        seenSettings = &settings;
        seenInput = stream.get();
        return builds ? new TrackedPreview(&previewDeaths) : nullptr;
    }

    bool builds = true;
    bool fails = false;
    int builtDeaths = 0;
    int previewDeaths = 0;
    std::map<const Media::Source<M>*, const S*> built;
    const Settings* seenSettings = nullptr;
    const S* seenInput = nullptr;
    const M* seenFormat = nullptr;
    long long seenLength = -1;
};

template <class M_, class S_, class Settings_>
struct Kind {
    using M = M_;
    using S = S_;
    using Settings = Settings_;
    using Builder = Media::StreamBuilder<M, S, Settings>;
    using Generator = Media::PreviewGenerator<M, S, Settings>;
};

template <class K>
class MediaExchangeTest : public ::testing::Test {
protected:
    using M = typename K::M;
    using S = typename K::S;

    boost::intrusive_ptr<S> newInput() { return new S(&inputDeaths); }

    int inputDeaths = 0;
    Media::Source<M> source, otherSource;
    M format;
    typename K::Settings settings;
    SourceController<M, S, typename K::Settings> controller;
};

using Kinds = ::testing::Types<Kind<Media::Video, VideoStream, Resize>, Kind<Media::Audio, AudioStream, Samples>>;
TYPED_TEST_SUITE(MediaExchangeTest, Kinds);

TYPED_TEST(MediaExchangeTest, ABuilderHoldsTheStreamBuiltForItsSource) {
    const auto input = this->newInput();
    auto builder = std::make_unique<typename TypeParam::Builder>(&this->source, input, this->settings, 5000000,
                                                                 &this->format);

    ASSERT_NE(builder->stream, nullptr);
    EXPECT_EQ(builder->stream.get(), this->controller.built[&this->source]);
    EXPECT_EQ(this->controller.seenSettings, &this->settings);
    EXPECT_EQ(this->controller.seenInput, input.get());
    EXPECT_EQ(this->controller.seenFormat, &this->format);
    EXPECT_EQ(this->controller.seenLength, 5000000);
    EXPECT_EQ(input->UseCount(), 1) << "the request keeps no reference once it is gone";
    EXPECT_EQ(builder->stream->UseCount(), 1) << "the builder holds the only reference";
    builder.reset();
    EXPECT_EQ(this->controller.builtDeaths, 1);
}

TYPED_TEST(MediaExchangeTest, ANullBuildIsAnsweredWithNull) {
    this->controller.builds = false;
    const typename TypeParam::Builder builder(&this->source, this->newInput(), this->settings, 1000, &this->format);
    EXPECT_EQ(builder.stream, nullptr);
    EXPECT_EQ(this->controller.seenLength, 1000) << "the controller was asked";
}

TYPED_TEST(MediaExchangeTest, TwoBuildersForTwoSourcesGetTheirOwnStreams) {
    const typename TypeParam::Builder first(&this->source, this->newInput(), this->settings, 1000, &this->format);
    const typename TypeParam::Builder second(&this->otherSource, this->newInput(), this->settings, 1000,
                                             &this->format);
    EXPECT_EQ(first.stream.get(), this->controller.built[&this->source]);
    EXPECT_EQ(second.stream.get(), this->controller.built[&this->otherSource]);
    EXPECT_NE(first.stream, second.stream);
}

TYPED_TEST(MediaExchangeTest, AControllerFailureLeavesTheBuilderAndReleasesTheInput) {
    this->controller.fails = true;
    const auto input = this->newInput();
    EXPECT_THROW({ typename TypeParam::Builder builder(&this->source, input, this->settings, 1000, &this->format); },
                 std::runtime_error);
    EXPECT_EQ(input->UseCount(), 1);
}

TYPED_TEST(MediaExchangeTest, ARequestHoldsItsOwnReferenceToItsStream) {
    using M = typename TypeParam::M;
    using S = typename TypeParam::S;
    {
        const Media::Details::StreamBuildRequest<M, S, typename TypeParam::Settings> request(
            nullptr, this->newInput(), &this->settings, 0, &this->format);
        const Media::Details::PreviewGenerateRequest<M, S, typename TypeParam::Settings> preview(
            nullptr, this->newInput(), &this->settings);
        const Media::Details::StreamBuildNotification<M, S> answer(nullptr, this->newInput());
        EXPECT_EQ(this->inputDeaths, 0);
    }
    EXPECT_EQ(this->inputDeaths, 3);
}

TYPED_TEST(MediaExchangeTest, TheGeneratorOwnsThePreviewItReceived) {
    const auto input = this->newInput();
    auto generator = std::make_unique<typename TypeParam::Generator>(&this->source, input, this->settings);
    ASSERT_NE(generator->preview, nullptr);
    EXPECT_EQ(this->controller.seenInput, input.get());
    EXPECT_EQ(this->controller.seenSettings, &this->settings);
    EXPECT_EQ(this->controller.previewDeaths, 0) << "the notification deleted the preview it carried";
    generator.reset();
    EXPECT_EQ(this->controller.previewDeaths, 1);
}

TYPED_TEST(MediaExchangeTest, WithoutAnAnswerNothingIsHeld) {
    this->controller.builds = false;
    const typename TypeParam::Generator generator(&this->source, this->newInput(), this->settings);
    EXPECT_EQ(generator.preview, nullptr);

    this->controller.unsubscribeAll(typeid(Media::Source<typename TypeParam::M>).name());
    this->controller.builds = true;
    const typename TypeParam::Builder builder(&this->source, this->newInput(), this->settings, 1000, &this->format);
    EXPECT_EQ(builder.stream, nullptr);
    EXPECT_TRUE(this->controller.built.empty());
}

// Hears the parse errors of the files it follows.
class FileWatcher : public PubSub::Subscriber<Media::FileOpenFailedNotification> {
public:
    explicit FileWatcher(const Media::File* file) : PubSub::Agent("FileWatcher") { subscribe(file); }
    void notify(const Media::FileOpenFailedNotification& message) override {
        for (const Korvel::Proc::ProcessingError& error : message.errors)
            heard.push_back(std::to_string(error.GetErrorCode()) + " " + error.GetErrorDescription());
    }
    std::vector<std::string> heard;
};

TEST(FileOpenFailedTest, TheErrorsReachTheSubscribersOfThatFile) {
    Media::File failing, other;
    FileWatcher ofFailing(&failing), ofOther(&other);
    const QList<Korvel::Proc::ProcessingError> errors{
        {Korvel::Proc::TranscodingErrors(36), "corrupt header"},
        {Korvel::Proc::TranscodingErrors(10), "no decoder"},
    };
    PubSub::publish(Media::FileOpenFailedNotification(&failing, errors));
    EXPECT_EQ(ofFailing.heard, (std::vector<std::string>{"36 corrupt header", "10 no decoder"}));
    EXPECT_TRUE(ofOther.heard.empty());
}

}  // namespace
