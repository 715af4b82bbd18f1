#include <logic/Connection/Synchronizer.h>

#include <interface/Composition/Marker.h>
#include <interface/Composition/Range.h>
#include <interface/Connection/View.h>
#include <interface/Device/Output.h>
#include <interface/FilePreset/Preset.h>
#include <interface/FilmStrip/Object.h>
#include <interface/Media/Audio.h>
#include <interface/Media/File.h>
#include <interface/Media/OverlaySource.h>
#include <interface/Media/Source.h>
#include <interface/Media/Video.h>
#include <interface/StaticPreview/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Transition/Object.h>
#include <interface/Types/Image.h>

#include <playbackcore/IAudioRenderer.h>
#include <playbackcore/IVideoRenderer.h>

#include <QtCore/QObject>
#include <QtWidgets/QFrame>

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

namespace {

// Links carry addresses only: stand-ins at fixed places, never touched.
alignas(std::max_align_t) const unsigned char places[4][64] = {};

template <class T>
const T* place(int i) {
    return reinterpret_cast<const T*>(places[i]);
}

template <class A, class B>
struct Link {
    using Source = A;
    using Target = B;
};

// A view of one link type that keeps its typed callbacks.
template <class A, class B>
class Witness : public Connection::View<A, B> {
public:
    Witness() : PubSub::Agent("Witness") {}
    void connectionAdded(const A* a, const B* b) override { added.emplace_back(a, b); }
    void connectionRemoved(const A* a, const B* b) override { removed.emplace_back(a, b); }

    std::vector<std::pair<const A*, const B*>> added;
    std::vector<std::pair<const A*, const B*>> removed;
};

template <class L>
class LinkTypesTest : public ::testing::Test {};

using LinkTypes = ::testing::Types<
    // Compositions.
    Link<Composition::Range, Media::Source<Media::Video>>, Link<Composition::Range, Media::Source<Media::Audio>>,
    Link<Composition::Range, Transition::Object>, Link<Composition::Range, Media::OverlaySource>,
    Link<Composition::Range, StaticPreview::Object>, Link<Composition::Marker, Composition::Range>,
    // Devices, media files, slides and film strips.
    Link<Device::Output<Media::Video>, QFrame>, Link<Device::Output<Media::Video>, QObject>,
    Link<Device::Output<Media::Video>, Korvel::Player::IVideoRenderer>,
    Link<Device::Output<Media::Audio>, Korvel::Player::IAudioRenderer>, Link<Media::File, FilePreset::Preset>,
    Link<Media::Video, Types::Image>, Link<Timeline::Clip, FilmStrip::Object>>;
TYPED_TEST_SUITE(LinkTypesTest, LinkTypes);

TYPED_TEST(LinkTypesTest, AProducersLinkReachesEveryViewThatRegisteredItsSource) {
    using A = typename TypeParam::Source;
    using B = typename TypeParam::Target;
    Connection::Synchronizer synchronizer;
    const A* source = place<A>(0);
    const B* target = place<B>(1);
    Witness<A, B> producer;
    Witness<A, B> consumer;
    consumer.addSource(source);

    producer.addConnection(source, target);
    using Pairs = std::vector<std::pair<const A*, const B*>>;
    EXPECT_EQ(consumer.added, (Pairs{{source, target}}));
    EXPECT_EQ(consumer.connection(source), std::set<const B*>{target});

    producer.removeConnection(source, target);
    EXPECT_EQ(consumer.removed, (Pairs{{source, target}}));
    EXPECT_TRUE(consumer.connection(source).empty());
}

TEST(LinkTypesTest, TheThreeLinkTypesOfAVideoOutputAreKeptApart) {
    using Output = Device::Output<Media::Video>;
    Connection::Synchronizer synchronizer;
    const Output* output = place<Output>(0);
    Witness<Output, QFrame> frames;
    Witness<Output, QObject> receivers;
    Witness<Output, Korvel::Player::IVideoRenderer> renderers;
    frames.addSource(output);
    receivers.addSource(output);
    renderers.addSource(output);

    Witness<Output, QFrame> player;
    player.addConnection(output, place<QFrame>(1));
    Witness<Output, QObject> playerEvents;
    playerEvents.addConnection(output, place<QObject>(2));

    EXPECT_EQ(frames.connection(output), std::set<const QFrame*>{place<QFrame>(1)});
    EXPECT_EQ(receivers.connection(output), std::set<const QObject*>{place<QObject>(2)});
    EXPECT_TRUE(renderers.connection(output).empty());
    EXPECT_TRUE(renderers.added.empty());
}

}  // namespace
