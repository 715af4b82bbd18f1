#include "imports/StockImports.h"

#include "imports/Categories.h"
#include "imports/StockClip.h"
#include "imports/StockMusic.h"
#include "imports/StockTunes.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/PersistentItem.h>
#include <interface/Import/Object.h>
#include <interface/Types/Image.h>
#include <logic/PersistentCollection/ItemBundle.h>
#include <settings/Folders.h>
#include <util/WaveFile.h>

#include <glog/logging.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QFont>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>

#include <cmath>
#include <functional>
#include <vector>

namespace Import::Stock {

namespace {

constexpr int kSound = 0;
constexpr int kMusic = 1;
constexpr int kVideo = 2;
constexpr int kBackground = 3;
constexpr int kRate = 22050;
const QSize kPreview(160, 90);
// Seconds that a music track lasts at least.
constexpr double kLeastMusic = 60;

// A note: frequency in Hz and length in seconds.
struct Note {
    double frequency;
    double seconds;
};

// Mono 16-bit PCM of the notes in turn, each a sine with a soft attack and
// an exponential decay.
std::vector<qint16> render(const std::vector<Note>& notes) {
    std::vector<qint16> samples;
    for (const Note& note : notes) {
        const int count = int(note.seconds * kRate);
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / kRate;
            const double envelope = std::min(1.0, t * 200) * std::exp(-3.0 * t / note.seconds);
            samples.push_back(qint16(12000 * envelope * std::sin(2 * M_PI * note.frequency * t)));
        }
    }
    return samples;
}

bool writeWave(const QString& path, const std::vector<qint16>& samples) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(Korvel::Util::monoPcmWave(samples, kRate)) >= 0 &&
           file.flush();
}

// The samples' envelope as bars.
QImage waveform(const std::vector<qint16>& samples, const QColor& colour) {
    QImage image(kPreview, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(38, 50, 56));
    QPainter painter(&image);
    const int columns = kPreview.width() / 4;
    const std::size_t step = std::max<std::size_t>(1, samples.size() / columns);
    for (int column = 0; column < columns; ++column) {
        int peak = 0;
        for (std::size_t i = column * step; i < std::min(samples.size(), (column + 1) * step); ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        const int height = std::max(2, peak * (kPreview.height() - 10) / 32768);
        painter.fillRect(column * 4, (kPreview.height() - height) / 2, 3, height, colour);
    }
    return image;
}

QImage background(const std::function<void(QPainter&, const QRectF&)>& paint) {
    QImage image(640, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(image.rect()));
    return image;
}

struct Medium {
    std::string tag;
    std::string name;
    int kind;
    std::string category;
    QString file;
    // Writes the file; gives its preview.
    std::function<bool(const QString& path, QImage& preview)> make;
    // Music: its theme, one of the film maker's music categories.
    std::string theme = {};
};

// Writes the samples that `make` gives as a wave; their envelope is the preview.
std::function<bool(const QString&, QImage&)> wave(std::function<std::vector<qint16>()> make, QColor colour) {
    return [make, colour](const QString& path, QImage& preview) {
        const std::vector<qint16> samples = make();
        preview = waveform(samples, colour);
        return writeWave(path, samples);
    };
}

std::function<bool(const QString&, QImage&)> sound(std::vector<Note> notes, QColor colour) {
    return wave([notes] { return render(notes); }, colour);
}

std::function<bool(const QString&, QImage&)> music(Tune tune, QColor colour) {
    return wave([tune] { return play(tune, kRate, kLeastMusic); }, colour);
}

std::function<bool(const QString&, QImage&)> picture(std::function<void(QPainter&, const QRectF&)> paint) {
    return [paint](const QString& path, QImage& preview) {
        const QImage image = background(paint);
        preview = image.scaled(kPreview, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image.save(path, "PNG");
    };
}

// A 320 by 180 clip at 25 frames a second of `seconds`: `paint` draws the
// picture at t seconds; its sound plays the notes.
std::function<bool(const QString&, QImage&)> video(
    int seconds, std::vector<Note> notes, std::function<void(QPainter&, const QRectF&, double t)> paint) {
    return [seconds, notes, paint](const QString& path, QImage& preview) {
        Clip clip;
        clip.size = QSize(320, 180);
        clip.frames = seconds * clip.fps;
        clip.rate = kRate;
        clip.sound = render(notes);
        const int fps = clip.fps;
        clip.picture = [paint, size = clip.size, fps](int n) {
            QImage image(size, QImage::Format_RGB32);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            paint(painter, QRectF(image.rect()), double(n) / fps);
            return image;
        };
        preview = clip.picture(clip.frames / 2).scaled(kPreview, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return writeClip(clip, path);
    };
}

// Counts down from `seconds` with a sweeping ring, a beep on every count.
void countdown(QPainter& p, const QRectF& r, double t, int seconds) {
    QLinearGradient back(r.topLeft(), r.bottomRight());
    back.setColorAt(0, QColor(30, 40, 70));
    back.setColorAt(1, QColor(70, 20, 60));
    p.fillRect(r, back);
    const double within = t - std::floor(t);
    const QRectF ring(r.center() - QPointF(60, 60), QSizeF(120, 120));
    p.setPen(QPen(QColor(255, 202, 40), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(ring, 90 * 16, -int(within * 360 * 16));
    QFont font = p.font();
    font.setPixelSize(64);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(ring, Qt::AlignCenter, QString::number(seconds - int(t)));
}

// A ball bouncing across a sea under a sky that darkens, with a turning
// square.
void bouncing(QPainter& p, const QRectF& r, double t) {
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor::fromHsvF(0.55, 0.5, 1.0 - 0.15 * t));
    sky.setColorAt(0.7, QColor(2, 136, 209));
    sky.setColorAt(1, QColor(1, 67, 97));
    p.fillRect(r, sky);
    const double x = 30 + (r.width() - 60) * t / 4;
    const double y = r.height() * 0.7 - std::abs(std::sin(t * M_PI * 1.5)) * r.height() * 0.5;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(239, 83, 80));
    p.drawEllipse(QPointF(x, y), 18, 18);
    p.save();
    p.translate(r.width() * 0.8, r.height() * 0.3);
    p.rotate(t * 90);
    p.setBrush(QColor(255, 235, 59));
    p.drawRect(QRectF(-16, -16, 32, 32));
    p.restore();
}

std::vector<Medium> media() {
    return {
        {"SampleChime", "Chime", kSound, SAMPLE_AUDIO, "Chime.wav",
         sound({{1046.5, 0.4}, {1568.0, 0.8}}, QColor(255, 202, 40))},
        {"SamplePop", "Pop", kSound, SAMPLE_AUDIO, "Pop.wav", sound({{220.0, 0.15}}, QColor(239, 83, 80))},
        {"SampleGentleLoop", "Gentle Loop", kMusic, SAMPLE_MUSIC, "Gentle Loop.wav",
         music(gentleLoop(), QColor(102, 187, 106)), "CATEGORY_FAMILY"},
        {"SampleOpenRoad", "Open Road", kMusic, SAMPLE_MUSIC, "Open Road.wav", music(openRoad(), QColor(41, 182, 246)),
         "CATEGORY_TRAVEL"},
        {"SampleFastLane", "Fast Lane", kMusic, SAMPLE_MUSIC, "Fast Lane.wav", music(fastLane(), QColor(239, 83, 80)),
         "CATEGORY_ACTION"},
        {"SampleMoonlitWaltz", "Moonlit Waltz", kMusic, SAMPLE_MUSIC, "Moonlit Waltz.wav",
         music(moonlitWaltz(), QColor(236, 64, 122)), "CATEGORY_ROMANCE"},
        {"SampleCountdown", "Countdown", kVideo, SAMPLE_VIDEO, "Countdown.mp4",
         video(3, {{880.0, 0.2}, {0, 0.8}, {880.0, 0.2}, {0, 0.8}, {1320.0, 0.4}, {0, 0.6}},
               [](QPainter& p, const QRectF& r, double t) { countdown(p, r, t, 3); })},
        {"SampleBouncingShapes", "Bouncing Shapes", kVideo, SAMPLE_VIDEO, "Bouncing Shapes.mp4",
         video(4, {{392.0, 0.5}, {523.3, 0.5}, {659.3, 0.5}, {523.3, 0.5}, {440.0, 0.5}, {587.3, 0.5}, {698.5, 1.0}},
               bouncing)},
        {"BackgroundDusk", "Dusk", kBackground, BACKGROUNDS, "Dusk.png", picture([](QPainter& p, const QRectF& r) {
             QLinearGradient sky(r.topLeft(), r.bottomLeft());
             sky.setColorAt(0, QColor(40, 30, 90));
             sky.setColorAt(1, QColor(250, 140, 90));
             p.fillRect(r, sky);
         })},
        {"BackgroundSea", "Sea", kBackground, BACKGROUNDS, "Sea.png", picture([](QPainter& p, const QRectF& r) {
             QLinearGradient sea(r.topLeft(), r.bottomLeft());
             sea.setColorAt(0, QColor(129, 212, 250));
             sea.setColorAt(0.55, QColor(2, 136, 209));
             sea.setColorAt(1, QColor(1, 67, 97));
             p.fillRect(r, sea);
         })},
        {"BackgroundGlow", "Glow", kBackground, BACKGROUNDS, "Glow.png", picture([](QPainter& p, const QRectF& r) {
             QRadialGradient glow(r.center(), r.width() / 2);
             glow.setColorAt(0, QColor(255, 245, 200));
             glow.setColorAt(1, QColor(120, 60, 140));
             p.fillRect(r, glow);
         })},
    };
}

}  // namespace

bool write() {
    const QDir stock(Settings::stockImportsPath());
    const QDir files(stock.filePath(QStringLiteral("media")));
    if (!QDir().mkpath(files.path())) {
        LOG(ERROR) << "The folder " << files.path().toStdString() << " could not be made";
        return false;
    }
    bool written = true;
    for (const Medium& medium : media()) {
        const QString path = files.filePath(medium.file);
        QImage preview;
        if (!medium.make(path, preview)) {
            LOG(ERROR) << "The stock medium " << path.toStdString() << " could not be written";
            written = false;
            continue;
        }
        Object object;
        object.tag = medium.tag;
        object.description = "Desc " + medium.tag;
        // Relative, so that the stock folder may move with the program.
        const std::string stocked = stock.relativeFilePath(path).toStdString();
        object.kind = medium.kind;
        if (medium.kind == kMusic) {
            // Music is fetched from the stock folder into the user's music
            // library, where the wizards look for it.
            object.location = (QStringLiteral("#DOWNLOADABLE_PATH#") + Settings::stockMusicPath() + medium.file).toStdString();
            object.remoteUrl = stocked;
            object.category = medium.theme;
        } else {
            object.location = stocked;
            object.category = medium.category;
        }
        const Types::Image picture(preview);
        EditorCollection::PersistentItem<Object> item;
        item.item = &object;
        item.preview = &picture;
        item.categories = {medium.category};
        item.collectionId = EditorCollection::CollectionID::IMPORTS;
        item.customStrings = {{medium.tag, medium.name}, {object.description, medium.name}};
        const QString folder = stock.filePath(QString::fromStdString(medium.tag));
        if (!Bundle::store(folder, &item)) {
            LOG(ERROR) << "The stock import " << medium.tag << " could not be written to " << folder.toStdString();
            written = false;
        }
    }
    return written;
}

}  // namespace Import::Stock
