#pragma once

#include <QtCore/QString>

class QWidget;

// The product's names, support address and links from the customization.
// Every call asks the managers again, but for the application name, which
// is asked once per interface locale. GUI thread only.
namespace Customization {

QString applicationName();
QString organizationName();
QString productNameLocalized();
QString productName();
QString productFullNameLocalized();
QString productFullName();
QString supportMailLink();
// The support address without "mailto:".
QString supportMail();
// Whether a support address is configured; false without a customization
// manager, so that texts can leave out the sentence that would name it.
bool hasSupportMail();
QString homepageYoutubeLocalized();
void apply(QWidget* widget);

}  // namespace Customization
