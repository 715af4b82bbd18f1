// Paints the previews of the built-in transition presets and video effect
// presets: one PNG per preset identifier into the folder named by the first
// argument, and the resource list that puts them under ":/transitions/" and
// ":/effects/". Run at build time, so that start-up reads them.

#include "logic/Effect/EffectPictures.h"
#include "logic/Effect/Registrator.h"
#include "logic/Effect/SettingsFactory.h"
#include "logic/Transition/PresetPreview.h"
#include "logic/Transition/Registrator.h"
#include "logic/Transition/SettingsFactory.h"

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/Effect/Object.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Transition/Object.h>
#include <interface/Types/Image.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

namespace {

// Takes the presets of one kind as the collection would and saves the
// picture of each into a subfolder named after the resource prefix.
template <class T>
class Painter : public PubSub::Subscriber<EditorCollection::RegisterItemRequest<T>> {
public:
    using Paint = std::function<QImage(const EditorCollection::RegisterItemRequest<T>&)>;

    Painter(const QDir& folder, const QString& prefix, Paint paint)
        : PubSub::Agent("PresetPreviewPainter"), folder_(folder), prefix_(prefix), paint_(std::move(paint)) {
        this->subscribeAll(typeid(T).name());
    }

    void notify(const EditorCollection::RegisterItemRequest<T>& request) override {
        const std::unique_ptr<const T> preset(request.object);
        const std::unique_ptr<const Types::Image> preview(request.preview);
        const QImage picture = paint_(request);
        if (picture.isNull())
            return;
        const QString name = QString::fromStdString(preset->tag);
        if (!folder_.mkpath(prefix_) || !picture.save(folder_.filePath(prefix_ + '/' + name + ".png"))) {
            std::fprintf(stderr, "Cannot paint the preview of %s\n", preset->tag.c_str());
            failed_ = true;
            return;
        }
        names_ << name;
    }

    // The resource section of the saved pictures.
    QString resources() const {
        QString text = QString("<qresource prefix=\"/%1\">\n").arg(prefix_);
        for (const QString& name : names_)
            text += QString("<file alias=\"%1\">%2/%1.png</file>\n").arg(name.toHtmlEscaped(), prefix_);
        return text + "</qresource>\n";
    }

    bool failed() const { return failed_ || names_.isEmpty(); }

private:
    QDir folder_;
    QString prefix_;
    Paint paint_;
    QStringList names_;
    bool failed_ = false;
};

bool writeResourceList(const QDir& folder, const QString& sections) {
    QFile list(folder.filePath("preset_previews.qrc"));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = ("<RCC>\n" + sections + "</RCC>\n").toUtf8();
    return list.write(text) == text.size();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The effects that draw stock pictures read the ones painted here, as
    // the program reads those the stock content writes.
    const QString flyingObjects = folder.filePath("pictures/flyingObjects/");
    const QString blurMasks = folder.filePath("pictures/blurMasks/");
    if (!folder.mkpath(".") || !Effect::Pictures::write(flyingObjects, blurMasks)) {
        std::fprintf(stderr, "Cannot make %s\n", argv[1]);
        return 1;
    }

    Transition::SettingsFactory transitionSettings;
    Painter<Transition::Object> transitions(
        folder, "transitions", [](const auto& request) { return Transition::PresetPreview::preview(*request.object); });
    Transition::Registrator().registerTransitions(std::set<std::string>{});

    const Effect::SettingsFactory effectSettings(flyingObjects, blurMasks);
    // Audio presets keep their drawn waves: they cost nothing to draw.
    Painter<Effect::Object> effects(folder, "effects", [](const auto& request) {
        const bool video = request.collectionId == EditorCollection::CollectionID::EFFECTS_VIDEO;
        return video && request.preview ? QImage(*request.preview) : QImage();
    });
    Effect::Registrator().registerVideoEffects(std::set<std::string>{});

    if (transitions.failed() || effects.failed() ||
        !writeResourceList(folder, transitions.resources() + effects.resources())) {
        std::fprintf(stderr, "The preset previews are incomplete\n");
        return 1;
    }
    return 0;
}
