// Paints the previews of the built-in transition presets: one PNG per
// preset identifier into the folder named by the first argument, and the
// resource list that puts them under ":/transitions/". Run at build time.

#include "logic/Transition/PresetPreview.h"
#include "logic/Transition/Registrator.h"
#include "logic/Transition/SettingsFactory.h"

#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Transition/Object.h>
#include <interface/Types/Image.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

namespace {

// Takes the presets as the collection would and paints each one.
class Painter : public PubSub::Subscriber<EditorCollection::RegisterItemRequest<Transition::Object>> {
public:
    explicit Painter(const QDir& folder) : PubSub::Agent("TransitionPreviewPainter"), folder_(folder) {
        subscribeAll(typeid(Transition::Object).name());
    }

    void notify(const EditorCollection::RegisterItemRequest<Transition::Object>& request) override {
        const std::unique_ptr<const Transition::Object> preset(request.object);
        const std::unique_ptr<const Types::Image> unused(request.preview);
        const QString name = QString::fromStdString(preset->tag);
        const QImage picture = Transition::PresetPreview::halfway(*preset);
        if (picture.isNull() || !picture.save(folder_.filePath(name + ".png"))) {
            std::fprintf(stderr, "Cannot paint the preview of %s\n", preset->tag.c_str());
            failed_ = true;
            return;
        }
        names_ << name;
    }

    bool writeResourceList() const {
        QFile list(folder_.filePath("transition_previews.qrc"));
        if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QString text = "<RCC><qresource prefix=\"/transitions\">\n";
        for (const QString& name : names_)
            text += QString("<file alias=\"%1\">%1.png</file>\n").arg(name.toHtmlEscaped());
        text += "</qresource></RCC>\n";
        return list.write(text.toUtf8()) == text.toUtf8().size();
    }

    bool failed() const { return failed_ || names_.isEmpty(); }

private:
    QDir folder_;
    QStringList names_;
    bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "Cannot make %s\n", argv[1]);
        return 1;
    }
    Transition::SettingsFactory factory;
    Painter painter(folder);
    Transition::Registrator registrator;
    registrator.registerTransitions(std::set<std::string>{});
    if (painter.failed() || !painter.writeResourceList()) {
        std::fprintf(stderr, "The transition previews are incomplete\n");
        return 1;
    }
    return 0;
}
