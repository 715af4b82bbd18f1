#include "../../media/tests/LogCapture.h"

#include <logic/Composition/RangePreview.h>
#include <logic/Connection/Synchronizer.h>

#include <interface/Media/Audio.h>
#include <interface/Media/Messages.h>
#include <interface/Media/Video.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>

#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>
#include <engine/SampleInfo.h>
#include <engine/effects/SettingsResizer.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using Composition::MissingPreview;
using Korvel::Proc::IStreamAudio;
using Korvel::Proc::IStreamVideo;
using Korvel::Proc::SettingsResizer;

enum class Answer { Preview, Nothing, Throw };

// The source controller's part: answers every preview request of one
// media kind as told and keeps what it was asked with.
template <class T, class I, class S>
class Answerer : public PubSub::Subscriber<Media::Details::PreviewGenerateRequest<T, I, S>>,
                 public PubSub::Publisher<Media::Details::PreviewGenerateNotification<T>> {
public:
    Answerer() : PubSub::Agent("Answerer") { this->subscribeAll(typeid(Media::Source<T>).name()); }

    void notify(const Media::Details::PreviewGenerateRequest<T, I, S>& request) override {
        ++requests;
        settings.push_back(*request.settings);
        if (answer == Answer::Throw)
            throw std::runtime_error("no picture");
        PubSub::publish(Media::Details::PreviewGenerateNotification<T>(
            request.object, answer == Answer::Preview ? new StaticPreview::Object : nullptr));
    }

    Answer answer = Answer::Preview;
    int requests = 0;
    std::vector<S> settings;
};

// A subscriber of the range-to-preview links of one range.
class PreviewLinks : public Connection::View<Composition::Range, StaticPreview::Object> {
public:
    explicit PreviewLinks(const Composition::Range* range) : PubSub::Agent("PreviewLinks") { addSource(range); }
    void connectionAdded(const Composition::Range* range, const StaticPreview::Object* preview) override {
        events.push_back("added");
        EXPECT_NE(preview, nullptr);
        EXPECT_EQ(range, watched);
    }
    void connectionRemoved(const Composition::Range*, const StaticPreview::Object*) override {
        events.push_back("removed");
    }

    const Composition::Range* watched = nullptr;
    std::vector<std::string> events;
};

class RangePreviewTest : public ::testing::Test {
protected:
    RangePreviewTest() { links.watched = &range; }

    template <class T, class I, class S>
    bool generate(const Media::Source<T>& clip, const S& settings, MissingPreview missing) {
        return Composition::generateRangePreview(&range, &clip, boost::intrusive_ptr<I>(), settings, previewed,
                                                 "Error while test preview generating. Details:", missing);
    }

    Connection::Synchronizer synchronizer;
    Composition::Range range;
    Media::Source<Media::Video> video;
    Media::Source<Media::Audio> audio;
    QSet<const Composition::Range*> previewed;
    PreviewLinks links{&range};
};

TEST_F(RangePreviewTest, AnswersAndWhatTheyLeave) {
    struct Case {
        const char* what;
        Answer answer;
        MissingPreview missing;
        bool result;
        bool entered;
        std::vector<std::string> links;
        bool logged;
    };
    const std::vector<std::string> linked{"added", "removed"};
    const Case cases[] = {
        {"a preview is announced and the range done", Answer::Preview, MissingPreview::Retry, true, true, linked,
         false},
        {"no preview, done all the same", Answer::Nothing, MissingPreview::Done, true, true, {}, false},
        {"no preview, tried again later", Answer::Nothing, MissingPreview::Retry, false, false, {}, false},
        {"a failing request is logged", Answer::Throw, MissingPreview::Done, false, false, {}, true},
    };
    for (const Case& c : cases) {
        previewed.clear();
        links.events.clear();
        Answerer<Media::Video, IStreamVideo, SettingsResizer> answerer;
        answerer.answer = c.answer;
        const SettingsResizer settings(Korvel::Conf::FrameInfo{110, 62, 1, 1}, 4, 3, 9);
        LogCapture log(google::GLOG_ERROR);

        EXPECT_EQ((generate<Media::Video, IStreamVideo>(video, settings, c.missing)), c.result) << c.what;

        EXPECT_EQ(answerer.requests, 1) << c.what;
        ASSERT_EQ(answerer.settings.size(), 1u) << c.what;
        EXPECT_EQ(answerer.settings[0].frameInfo.width, 110) << c.what;
        EXPECT_EQ(answerer.settings[0].scalingMethod, 9) << c.what;
        EXPECT_EQ(previewed.contains(&range), c.entered) << c.what;
        EXPECT_EQ(links.events, c.links) << c.what;
        const auto messages = log.messages();
        ASSERT_EQ(messages.size(), c.logged ? 1u : 0u) << c.what;
        if (c.logged) {
            EXPECT_EQ(messages[0].rfind("Error while test preview generating. Details:", 0), 0u) << messages[0];
            EXPECT_NE(messages[0].find("no picture"), std::string::npos) << messages[0];
        }
    }
}

TEST_F(RangePreviewTest, ARangeDoneBeforeAsksNothing) {
    Answerer<Media::Video, IStreamVideo, SettingsResizer> answerer;
    ASSERT_TRUE((generate<Media::Video, IStreamVideo>(video, SettingsResizer(), MissingPreview::Done)));

    EXPECT_FALSE((generate<Media::Video, IStreamVideo>(video, SettingsResizer(), MissingPreview::Done)));
    EXPECT_EQ(answerer.requests, 1);
}

TEST_F(RangePreviewTest, AudioRangesGetTheirSampleDescription) {
    Answerer<Media::Audio, IStreamAudio, Korvel::Conf::SampleInfo> answerer;
    Korvel::Conf::SampleInfo sound;
    sound.Init(Korvel::Conf::SF_S16, 44100, Korvel::Conf::CL_STEREO);
    answerer.answer = Answer::Nothing;

    EXPECT_FALSE((generate<Media::Audio, IStreamAudio>(audio, sound, MissingPreview::Retry)));
    answerer.answer = Answer::Preview;
    EXPECT_TRUE((generate<Media::Audio, IStreamAudio>(audio, sound, MissingPreview::Retry)));

    ASSERT_EQ(answerer.settings.size(), 2u);
    EXPECT_EQ(answerer.settings[1].sampleRate, 44100);
    EXPECT_EQ(links.events, (std::vector<std::string>{"added", "removed"}));
}

}  // namespace
