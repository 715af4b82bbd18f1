#include "PreviewTestSupport.h"

#include <logic/Overlay/TitleOverlayProvider.h>
#include <logic/Preview/SamplePictures.h>
#include <settings/Folders.h>
#include <widgets/PreviewProviders/PreviewProviders.h>

#include <appshell/Application.h>
#include <engine/effects/SettingsEffectFlip.h>

#include <interface/Overlay/Item.h>
#include <interface/Transition/Id.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

namespace {

using namespace PreviewTest;

// Points a preview at an item, as the collection scenes do when the user
// points at one.
template <class T>
class CollectionScene : public Preview::View<T> {
public:
    CollectionScene() : PubSub::Agent("CollectionScene") {}
    void point(const Preview::Object<T>* preview, const T* item) {
        this->observe(preview);
        this->change(preview)->target = item;
    }
};

// A green shape over the left half of the frame.
Overlay::Preset greenTitle() {
    Overlay::Item element;
    element.type = Overlay::Item::Svg;
    element.text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1280\" height=\"720\">"
                   "<rect width=\"640\" height=\"720\" fill=\"#00ff00\"/></svg>";
    Overlay::Preset preset;
    preset.scriptId = "Empty";
    preset.items = {element};
    return preset;
}

QColor mix(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// The player's previews, with the sample pictures painted into a resource
// folder of the test's own.
class PreviewProviderSnapshotTest : public Fixture {
protected:
    PreviewProviderSnapshotTest() {
        Korvel::App::Application::instance().SetPathToResources(Korvel::ioPath(resources.path().toStdString()));
        failed = Preview::writeSamplePictures();
        TitleOverlayProvider::instance();
        chain.catalogue.entries["Flip"] = {[] { return new Korvel::Proc::SettingsEffectFlip(true, false); }, "DEFAULT"};
    }
    ~PreviewProviderSnapshotTest() override { Korvel::App::Application::instance().SetPathToResources(Korvel::ioPath()); }

    // The colour of a sample picture at a point given in fractions.
    static QColor sample(const std::string& path, double x, double y) {
        return CompositionTest::colourAt(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32),
                                         x, y);
    }
    template <class T>
    static bool waitForPictures(const PreviewProvider<T>& provider) {
        return provider.preview() && TestSupport::pumpUntil([&provider] {
                   const auto& files = provider.preview()->files;
                   return std::all_of(files.begin(), files.end(), [](const Media::File* f) { return f->isOpened; });
               });
    }

    QTemporaryDir resources;
    std::vector<std::string> failed;
};

TEST_F(PreviewProviderSnapshotTest, TheSamplePicturesArePaintedOnceAndDiffer) {
    ASSERT_TRUE(failed.empty());
    const std::vector<std::string> paths = {
        Settings::transitionPreviewImageAPath(), Settings::transitionPreviewImageBPath(),
        Settings::titlePreviewImagePath(),       Settings::calloutPreviewImagePath(),
        Settings::effectPreviewImagePath(),      Settings::audioPreviewImagePath(),
        Settings::panZoomPreviewImagePath()};
    std::set<QRgb> looks;
    for (const std::string& path : paths) {
        const QImage image(QString::fromStdString(path));
        ASSERT_EQ(image.size(), QSize(800, 450)) << path;
        looks.insert(image.pixel(400, 100));
    }
    EXPECT_EQ(looks.size(), paths.size()) << "each picture looks different";

    QImage other(8, 8, QImage::Format_RGB32);
    other.fill(Qt::black);
    ASSERT_TRUE(other.save(QString::fromStdString(paths.front()), "PNG"));
    EXPECT_TRUE(Preview::writeSamplePictures().empty());
    EXPECT_EQ(QImage(QString::fromStdString(paths.front())).size(), QSize(8, 8)) << "a present picture is kept";
}

TEST_F(PreviewProviderSnapshotTest, TheTransitionProviderPlaysTheTransitionBetweenItsPictures) {
    TransitionPreviewProvider provider;
    QSignalSpy restarts(&provider, &CompositionProvider::restartRequested);
    ASSERT_TRUE(waitForPictures(provider));
    const Transition::Object crossfade(Transition::Id::Crossfade);
    provider.setTarget(&crossfade);
    ASSERT_NE(provider.composition(), nullptr);
    EXPECT_EQ(restarts.count(), 1);

    const VideoObject* stream = play(provider.composition());
    ASSERT_NE(stream, nullptr);
    const QColor first = sample(Settings::transitionPreviewImageAPath(), 0.5, 0.3);
    const QColor second = sample(Settings::transitionPreviewImageBPath(), 0.5, 0.3);
    EXPECT_TRUE(near(at(stream, 20, 0.5, 0.3), first)) << name(at(stream, 20, 0.5, 0.3)) << " " << name(first);
    EXPECT_TRUE(near(at(stream, 1000, 0.5, 0.3), mix(first, second), 20)) << name(at(stream, 1000, 0.5, 0.3));
    EXPECT_TRUE(near(at(stream, 1990, 0.5, 0.3), second)) << name(at(stream, 1990, 0.5, 0.3));
    stop(stream);

    provider.setTarget(nullptr);
    EXPECT_EQ(provider.composition(), nullptr) << "the player stops showing it";
}

TEST_F(PreviewProviderSnapshotTest, TheTitleProviderDrawsThePointedTitleOverItsPicture) {
    TitlePreviewProvider provider;
    ASSERT_TRUE(waitForPictures(provider));
    const Overlay::Preset title = greenTitle();
    CollectionScene<Overlay::Preset> scene;
    scene.point(provider.preview(), &title);
    const VideoObject* stream = play(provider.composition());
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(near(at(stream, 1000, 0.25), QColor(0, 255, 0))) << name(at(stream, 1000, 0.25));
    const QColor picture = sample(Settings::titlePreviewImagePath(), 0.75, 0.5);
    EXPECT_TRUE(near(at(stream, 1000, 0.75), picture)) << name(at(stream, 1000, 0.75));
    stop(stream);
}

TEST_F(PreviewProviderSnapshotTest, TheEffectProviderShowsItsPictureThroughTheEffect) {
    EffectPreviewProvider provider;
    ASSERT_TRUE(waitForPictures(provider));
    ClipTest::TestEffect flip("Flip", 0);
    provider.setTarget(&flip);
    const VideoObject* stream = play(provider.composition());
    ASSERT_NE(stream, nullptr);
    const std::string path = Settings::effectPreviewImagePath();
    for (const double x : {0.25, 0.75})
        for (const double y : {0.25, 0.75})
            EXPECT_TRUE(near(at(stream, 2000, x, y), sample(path, 1 - x, y)))
                << x << "," << y << ": " << name(at(stream, 2000, x, y));
    stop(stream);
}

TEST_F(PreviewProviderSnapshotTest, TheImportProviderShowsItsPictureUnderASound) {
    ImportPreviewProvider provider;
    ASSERT_TRUE(waitForPictures(provider));
    Import::Object music;
    music.location = ClipTest::steadyTone();
    CollectionScene<Import::Object> scene;
    scene.point(provider.preview(), &music);
    ASSERT_NE(provider.composition(), nullptr);
    const auto* engine = imports.engines().at(provider.preview());
    ASSERT_TRUE(TestSupport::pumpUntil([engine] { return engine->currentFile() && engine->currentFile()->isOpened; }));
    const VideoObject* stream = play(provider.composition());
    ASSERT_NE(stream, nullptr);
    const std::string path = Settings::audioPreviewImagePath();
    for (const auto& point : {std::make_pair(0.1, 0.1), std::make_pair(0.46, 0.64)})
        EXPECT_TRUE(near(at(stream, 1000, point.first, point.second), sample(path, point.first, point.second)))
            << point.first << "," << point.second;
    stop(stream);
}

}  // namespace
