#pragma once

#include <appaids/ProductAppID.h>
#include <basekit/ioPath.h>

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace Korvel::App {

class ICustomizationManager;

// The suite's applications: their executables, their ids on the bus, their
// installations and their start as detached processes.
namespace AppManager {

enum AppID : int {
    ScreenRecorder = 0,
    VideoCapture = 1,
    AudioCapture = 2,
    CaptureStudio = 3,
    Editor = 4,
};

using AppInfo = QPair<ProductAppID, Korvel::ioPath>;
using AppInfoList = QList<AppInfo>;

// Orders installations: true when the first goes after the second.
class CompareFunction {
public:
    virtual ~CompareFunction() = default;
    virtual bool operator()(const AppInfo& first, const AppInfo& second) const = 0;
};

using Customization = std::shared_ptr<ICustomizationManager>;

// The executable's file name; empty for an id outside the table.
QString GetProcessName(AppID id);
// The module argument the application starts with, or an empty text.
QString GetModuleTypeCmdPrm(AppID id);

QString GetCurrentConnectId(const Customization& customization);
QString GetCurrentConnectId(const Customization& customization, AppID id);

// Every key and folder of the registered installations ("ProductList").
QList<QPair<QString, QString>> GetListAppInfo();
// The registered installations of the application, the own one left out.
AppInfoList GetListAppInfo(AppID id, const Customization& customization);
// Those, ordered by the compare function when there is one, then the
// running program's own folder.
AppInfoList GetOrderedListAppInfo(AppID id, const Customization& customization,
                                  const std::shared_ptr<CompareFunction>& compareFunction);

// The application an identity belongs to; throws std::logic_error with
// "Empty AppID in ProductAppID." or "Unknown AppID. Check global AppID-list.".
AppID GetAppIdFromProductAppID(const ProductAppID& pid);
AppID GetAppIdFromConnectID(const QString& connectId);

bool IsVaildAppId(AppID id, const QString& connectId);
bool IsConnectionAllowed(const QString& first, const QString& second);

// Whether `folder` may hold an executable that this program starts: an
// absolute folder whose executable of the application is a regular file,
// and neither of them writable by others than the owner.
bool IsTrustedInstallation(AppID id, const Korvel::ioPath& folder);

// Starts the application detached, in `folder` (its working directory) with
// the module argument and `arguments`; whether the start succeeded.
bool RunProcess(AppID id);
bool RunProcess(AppID id, const Korvel::ioPath& folder, const QStringList& arguments);

bool IsProcessRunning(AppID id);

}  // namespace AppManager
}  // namespace Korvel::App
