#include "view/Wizards/FilmMaker/ClipCollectionView.h"

#include <appshell/Application.h>
#include <appshell/ILookAndFeelManager.h>

namespace FilmMaker {

ClipCollectionView::ClipCollectionView(QWidget* parent) : TileGrid::View(parent) {}

QPixmap ClipCollectionView::invitationPixmap() const {
    if (invitationPixmapPath_.isEmpty())
        return QPixmap();
    QString locale;
    if (const auto lookAndFeel = Korvel::App::Application::instance().GetLookAndFeel())
        locale = QString::fromStdString(lookAndFeel->GetCurrentLocale());
    return QPixmap(invitationPixmapPath_.arg(locale));
}

}  // namespace FilmMaker
