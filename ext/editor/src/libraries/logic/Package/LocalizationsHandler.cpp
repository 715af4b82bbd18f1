#include <logic/Package/LocalizationsHandler.h>

#include <appshell/ILookAndFeelManager.h>
#include <appshell/ILookAndFeelObserver.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTranslator>

#include <glog/logging.h>

#include <list>
#include <set>

namespace Package {

class LocalizationsHandler::Impl : public Korvel::App::ILookAndFeelObserver {
public:
    explicit Impl(const std::shared_ptr<Korvel::App::ILookAndFeelManager>& manager) : manager(manager) {
        if (manager)
            manager->RegisterObserver(this);
    }
    ~Impl() override {
        if (manager)
            manager->UnregisterObserver(this);
        removeTranslators();
    }

    void OnLocaleChanged(const std::string&) override { reload(); }
    void OnThemeChanged(const std::string&) override {}

    void reload() {
        const std::string locale =
            manager ? manager->GetCurrentLocale() : Korvel::App::ILookAndFeelManager::English;
        removeTranslators();
        QStringList files;
        for (const std::string& location : locations) {
            const QDir folder(QString::fromStdString(location));
            const QString file = folder.filePath(QString::fromStdString(locale) + QStringLiteral(".qm"));
            if (QFileInfo::exists(file)) {
                files << file;
                continue;
            }
            LOG(WARNING) << "The translation file [" << file.toStdString() << "] doesn't exist use en_US if exists!";
            const QString english =
                folder.filePath(QString::fromStdString(Korvel::App::ILookAndFeelManager::English) + QStringLiteral(".qm"));
            if (QFileInfo::exists(english))
                files << english;
        }
        for (const QString& file : files) {
            if (!QFileInfo(file).isFile())
                continue;
            auto translator = std::make_shared<QTranslator>();
            if (!translator->load(QFileInfo(file).absoluteFilePath(), QString(), QString(), QString()))
                continue;
            QCoreApplication::installTranslator(translator.get());
            translators.push_back(translator);
        }
    }

    void removeTranslators() {
        for (const auto& translator : translators)
            QCoreApplication::removeTranslator(translator.get());
        translators.clear();
    }

    std::set<std::string> locations;
    std::list<std::shared_ptr<QTranslator>> translators;
    std::shared_ptr<Korvel::App::ILookAndFeelManager> manager;
};

LocalizationsHandler::LocalizationsHandler(const std::shared_ptr<Korvel::App::ILookAndFeelManager>& manager)
    : impl_(std::make_unique<Impl>(manager)) {}

LocalizationsHandler::~LocalizationsHandler() = default;

void LocalizationsHandler::addLocation(const std::string& folder) {
    impl_->locations.insert(folder);
}

void LocalizationsHandler::update() {
    impl_->reload();
}

}  // namespace Package
