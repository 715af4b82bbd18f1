#include <AppManager/AppManager.h>

#include <appaids/ProcessList.h>
#include <appshell/ICustomizationManager.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QSettings>

#include <glog/logging.h>

#include <algorithm>
#include <stdexcept>

namespace Korvel::App::AppManager {

namespace {

const QMap<AppID, std::string> g_mapAppId = {
    {ScreenRecorder, "pelmora"},      {VideoCapture, "tessivo"},          {AudioCapture, "brandel"},
    {CaptureStudio, "quorrin"},       {Editor, "Korvel Reelmont 5"}};
const QMap<AppID, QString> g_appManagerProdAppId = {
    {ScreenRecorder, QStringLiteral("vessaro")},
    {VideoCapture, QStringLiteral("tessivo")},
    {Editor, QStringLiteral("reelmont")}};
const QMap<AppID, QStringList> modulesCmdPrms = {
    {VideoCapture, {QStringLiteral("-T=Tessivo")}},
    {AudioCapture, {QStringLiteral("-T=Brandel")}}};
const std::string g_debugSuffix;
const std::string g_ext;

// The maker-wide store: "Korvel/Suite.ini" in the user's configuration.
const QString g_GlobalKorvelSettingsOrganization = QStringLiteral("Korvel");
const QString g_GlobalKorvelSettingsName = QStringLiteral("Suite");
const QString productListGroup = QStringLiteral("ProductList");


QString TableAppId(AppID id) {
    return g_appManagerProdAppId.value(id);
}

[[noreturn]] void Refuse(const char* text) {
    LOG(ERROR) << text;
    throw std::logic_error(text);
}

}  // namespace

QString GetProcessName(AppID id) {
    const auto found = g_mapAppId.constFind(id);
    if (found == g_mapAppId.constEnd() || found->empty())
        return {};
    return QString::fromStdString(*found + g_debugSuffix + g_ext);
}

QString GetModuleTypeCmdPrm(AppID id) {
    return modulesCmdPrms.value(id).value(0);
}

QString GetCurrentConnectId(const Customization& customization) {
    Core::Version version = Core::Version::FromString(QString::fromStdString(customization->GetProductVersion()));
    if (version.numbers[2] == -1)
        version.numbers[2] = 0;
    return ProductAppID(QString::fromStdString(customization->GetOrganizationId()),
                        QString::fromStdString(customization->GetProductId()), version,
                        QString::fromStdString(customization->GetApplicationInteractionId()))
        .GetText();
}

QString GetCurrentConnectId(const Customization& customization, AppID id) {
    ProductAppID own(GetCurrentConnectId(customization));
    own.SetAppID(TableAppId(id));
    return own.GetText();
}

QList<QPair<QString, QString>> GetListAppInfo() {
    QList<QPair<QString, QString>> entries;
    // Read afresh each time: another application may have registered since.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, g_GlobalKorvelSettingsOrganization,
                       g_GlobalKorvelSettingsName);
    if (!settings.childGroups().contains(productListGroup, Qt::CaseSensitive))
        return entries;
    settings.beginGroup(productListGroup);
    for (const QString& key : settings.childKeys())
        entries.append({key, settings.value(key, QString()).toString()});
    settings.endGroup();
    return entries;
}

AppInfoList GetListAppInfo(AppID id, const Customization& customization) {
    AppInfoList list;
    const QString appId = TableAppId(id);
    if (appId.isEmpty())
        return list;
    const QString own = GetCurrentConnectId(customization);
    for (const auto& [key, folder] : GetListAppInfo()) {
        const ProductAppID pid(key);
        if (pid.GetAppID() != appId || key == own)
            continue;
        list.append({pid, Korvel::ioPath(folder.toStdString())});
    }
    return list;
}

AppInfoList GetOrderedListAppInfo(AppID id, const Customization& customization,
                                  const std::shared_ptr<CompareFunction>& compareFunction) {
    AppInfoList list = GetListAppInfo(id, customization);
    if (compareFunction)
        std::sort(list.rbegin(), list.rend(),
                  [&](const AppInfo& a, const AppInfo& b) { return (*compareFunction)(a, b); });
    ProductAppID own(GetCurrentConnectId(customization));
    own.SetAppID(TableAppId(id));
    list.append({ProductAppID(own.GetText()), Core::AppLocations::GetLocations().applicationFolder});
    return list;
}

AppID GetAppIdFromProductAppID(const ProductAppID& pid) {
    if (pid.GetAppID().isEmpty())
        Refuse("Empty AppID in ProductAppID.");
    for (auto it = g_appManagerProdAppId.constBegin(); it != g_appManagerProdAppId.constEnd(); ++it)
        if (it.value() == pid.GetAppID())
            return it.key();
    Refuse("Unknown AppID. Check global AppID-list.");
}

AppID GetAppIdFromConnectID(const QString& connectId) {
    return GetAppIdFromProductAppID(ProductAppID(connectId));
}

bool IsVaildAppId(AppID id, const QString& connectId) {
    const QString appId = TableAppId(id);
    return !appId.isEmpty() && ProductAppID(connectId).GetAppID() == appId;
}

bool IsConnectionAllowed(const QString& first, const QString& second) {
    const ProductAppID a(first);
    if (!a.IsValid())
        return false;
    for (const auto& entry : GetListAppInfo()) {
        const ProductAppID registered(entry.first);
        if (registered.GetProductId() == a.GetProductId() && registered.GetAppID() == a.GetAppID())
            return true;
    }
    const ProductAppID b(second);
    return b.IsValid() && b.GetProductId() == a.GetProductId();
}

bool IsTrustedInstallation(AppID id, const Korvel::ioPath& folder) {
    const QString name = GetProcessName(id);
    const QString folderText = QString::fromStdString(folder.string());
    if (name.isEmpty() || folderText.isEmpty() || !QDir::isAbsolutePath(folderText))
        return false;
    const QFileInfo folderInfo(folderText);
    const QFileInfo program(QDir(folderText).filePath(name));
    constexpr auto othersWrite = QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return folderInfo.isDir() && program.isFile() && program.isExecutable() &&
           !(folderInfo.permissions() & othersWrite) && !(program.permissions() & othersWrite);
}

bool RunProcess(AppID id) {
    return RunProcess(id, Korvel::ioPath(), {});
}

bool RunProcess(AppID id, const Korvel::ioPath& folder, const QStringList& arguments) {
    const QString name = GetProcessName(id);
    if (name.isEmpty())
        return false;
    const QString folderText = QString::fromStdString(folder.string());
    const QString program = folderText.isEmpty() ? name : QDir(folderText).filePath(name);
    QStringList all = modulesCmdPrms.value(id);
    all += arguments;
    return QProcess::startDetached(program, all, folderText);
}

bool IsProcessRunning(AppID id) {
    const QString name = GetProcessName(id);
    if (name.isEmpty())
        return false;
    return Core::IsProcessRunning(name.toStdString(), GetModuleTypeCmdPrm(id).toStdString());
}

}  // namespace Korvel::App::AppManager
