// Writes the stock titles, callouts, stickers, import media, effect
// pictures, the previews' sample pictures and the notification sounds, all
// made here, below the resources folder given as the only argument.
#include "imports/StockImports.h"
#include "logic/Effect/EffectPictures.h"
#include "logic/Preview/SamplePictures.h"
#include "overlays/StockPresets.h"

#include <appshell/Application.h>
#include <settings/Folders.h>
#include <settings/NotificationSounds.h>

#include <QtCore/QDir>
#include <QtWidgets/QApplication>

#include <iostream>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "Usage: " << argv[0] << " <resources folder>\n";
        return 2;
    }
    Korvel::App::Application::instance().SetPathToResources(Korvel::ioPath(argv[1]));
    // Nothing of an earlier run stays.
    for (const QString& folder : {Settings::stockTitlesSvgPath(), Settings::stockCalloutsSvgPath(),
                                  Settings::stockStickersSvgPath(), Settings::stockImportsPath(),
                                  Settings::flyingObjectsPath(), Settings::blurMasksPath()})
        QDir(folder).removeRecursively();
    const bool presets = Overlay::Stock::write();
    const bool imports = Import::Stock::write();
    const bool pictures = Effect::Pictures::write(Settings::flyingObjectsPath(), Settings::blurMasksPath());
    const bool samples = Preview::writeSamplePictures().empty();
    const bool sounds = Settings::writeNotificationSounds();
    return presets && imports && pictures && samples && sounds ? 0 : 1;
}
