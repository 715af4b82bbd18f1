// Writes the stock titles, callouts, stickers and import media, all made
// here, below the resources folder given as the only argument.
#include "imports/StockImports.h"
#include "overlays/StockPresets.h"

#include <appshell/Application.h>
#include <settings/Folders.h>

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
                                  Settings::stockStickersSvgPath(), Settings::stockImportsPath()})
        QDir(folder).removeRecursively();
    const bool presets = Overlay::Stock::write();
    const bool imports = Import::Stock::write();
    return presets && imports ? 0 : 1;
}
