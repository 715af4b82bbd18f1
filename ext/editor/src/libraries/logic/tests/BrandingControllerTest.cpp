#include <logic/Composition/BrandingController.h>
#include <logic/Composition/EmptyStream.h>

#include <interface/Media/Audio.h>
#include <interface/Media/Video.h>
#include <media/ImageUtils.h>

#include <appshell/Application.h>
#include <appshell/ILookAndFeelManager.h>

#include <engine/IDataAudio.h>
#include <engine/IDataVideo.h>
#include <engine/IStreamAudio.h>
#include <engine/IStreamVideo.h>

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Korvel::Proc::IStreamAudio;
using Korvel::Proc::IStreamVideo;

constexpr long long kMovie = 10000000;

// A movie frame of 64 x 36 at 10 frames a second.
Media::Video movieFormat() {
    Media::Video format;
    format.width = 64;
    format.height = 36;
    format.frameRateN = 10;
    format.frameRateD = 1;
    return format;
}

// A white square: another shape than the movie's frame.
QPixmap squareOutro() {
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::white);
    return pixmap;
}

// The picture of the frame shown at `time`.
QImage frameAt(IStreamVideo& stream, long long time) {
    stream.RequestSeek(time, nullptr);
    stream.DoSeek();
    EXPECT_TRUE(stream.GetSeekResult());
    const auto frame = stream.Read();
    if (!frame) {
        ADD_FAILURE() << "no frame at " << time;
        return QImage();
    }
    EXPECT_LE(frame->GetTime(), time);
    EXPECT_GT(frame->GetTime() + frame->GetDuration(), time);
    return Korvel::Util::ImageUtils::FrameToImage(*frame);
}

TEST(BrandingControllerTest, FadeRisesOverTheFirstSecondAndFallsOverTheLast) {
    const struct {
        long long time, start, end;
        double opacity;
    } cases[] = {
        {0, 0, 5000000, 0.0},        {500000, 0, 5000000, 0.5},         {999999, 0, 5000000, 0.999999},
        {1000000, 0, 5000000, 1.0},  {2500000, 0, 5000000, 1.0},        {4500000, 0, 5000000, 0.5},
        {5000000, 0, 5000000, 0.0},  {10500000, 10000000, 15000000, 0.5},
        {750000, 0, 1500000, 0.5625},  // a short outro: the ramps multiply
    };
    for (const auto& c : cases)
        EXPECT_NEAR(BrandingController::fade(c.time, c.start, c.end), c.opacity, 1e-12)
            << c.time << " of " << c.start << ".." << c.end;
}

TEST(BrandingControllerTest, TheMovieEndsWithTheFittedOutroFadingInAndOut) {
    const Media::Video format = movieFormat();
    const BrandingController branding(squareOutro());
    const auto branded = branding.addBranding(EmptyStream::create(&format, kMovie));
    ASSERT_TRUE(branded);
    EXPECT_EQ(branded->GetDuration(), kMovie + BrandingController::OUTRO_DURATION);

    const struct {
        long long time;
        int grey;  // of the picture's middle
    } cases[] = {{9900000, 0}, {10000000, 0}, {10500000, 128}, {12000000, 255}, {14500000, 128}, {14900000, 26}};
    for (const auto& c : cases) {
        const QImage image = frameAt(*branded, c.time);
        ASSERT_EQ(image.size(), QSize(64, 36)) << c.time;
        const QColor middle = image.pixelColor(32, 18);
        EXPECT_NEAR(middle.red(), c.grey, 3) << c.time;
        EXPECT_NEAR(middle.green(), c.grey, 3) << c.time;
        EXPECT_NEAR(middle.blue(), c.grey, 3) << c.time;
        // The square is fitted inside the wider frame: 36 x 36 in the middle,
        // black beside it.
        EXPECT_LE(image.pixelColor(4, 18).red(), 3) << c.time;
        EXPECT_LE(image.pixelColor(59, 18).red(), 3) << c.time;
        EXPECT_NEAR(image.pixelColor(16, 2).red(), c.grey, 3) << c.time;
    }
}

TEST(BrandingControllerTest, TheAudioLastsAsLongAsTheBrandedVideo) {
    Media::Audio format;
    const BrandingController branding(squareOutro());
    const auto branded = branding.addBranding(EmptyStream::create(&format, kMovie));
    ASSERT_TRUE(branded);
    EXPECT_EQ(branded->GetDuration(), kMovie + BrandingController::OUTRO_DURATION);
    long long end = 0;
    while (const auto block = branded->Read())
        end = block->GetTime() + block->GetDuration();
    EXPECT_EQ(end, kMovie + BrandingController::OUTRO_DURATION);
}

TEST(BrandingControllerTest, WithoutAPictureTheStreamsPassUnchanged) {
    const Media::Video video = movieFormat();
    const Media::Audio audio;
    const auto movie = EmptyStream::create(&video, kMovie);
    const auto sound = EmptyStream::create(&audio, kMovie);
    const BrandingController none{QPixmap()};
    EXPECT_EQ(none.addBranding(movie), movie);
    EXPECT_EQ(none.addBranding(sound), sound);

    const BrandingController branding(squareOutro());
    EXPECT_EQ(branding.addBranding(boost::intrusive_ptr<IStreamVideo>()), nullptr);
    EXPECT_EQ(branding.addBranding(boost::intrusive_ptr<IStreamAudio>()), nullptr);
}

class Look : public Korvel::App::ILookAndFeelManager {
public:
    explicit Look(std::string name) : name_(std::move(name)) {}
    std::string GetCurrentName() const override { return name_; }

private:
    std::string name_;
};

TEST(BrandingControllerTest, TheOutroIsTheCurrentLooksPicture) {
    auto& application = Korvel::App::Application::instance();
    const auto before = application.GetLookAndFeel();
    application.SetLookAndFeel(nullptr);
    EXPECT_TRUE(BrandingController().pixmap().isNull()) << "no look-and-feel manager";

    application.SetLookAndFeel(std::make_shared<Look>("Default"));
    const QPixmap outro = BrandingController().pixmap();
    EXPECT_FALSE(outro.isNull()) << "the program's own look has an outro";
    EXPECT_EQ(outro.size(), QPixmap(BrandingController::outroPath("Default")).size());

    application.SetLookAndFeel(std::make_shared<Look>("Elsewhere"));
    const Media::Video format = movieFormat();
    const auto movie = EmptyStream::create(&format, kMovie);
    EXPECT_EQ(BrandingController().addBranding(movie), movie) << "a look without an outro";
    application.SetLookAndFeel(before);
}

}  // namespace
