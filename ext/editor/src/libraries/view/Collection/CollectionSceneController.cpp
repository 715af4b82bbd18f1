#include "view/Collection/CollectionSceneControllerImpl.h"

#include "view/Collection/CollectionItemPromo.h"
#include "view/Collection/CollectionSceneBase.h"
#include "view/Collection/CollectionStyle.h"
#include "view/Collection/PromoFeedFetcher.h"
#include "view/Collection/PromoFeedReader.h"

#include <appshell/Application.h>
#include <appshell/ILinksManager.h>
#include <appshell/ILookAndFeelManager.h>
#include <appshell/ISettingsManager.h>
#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/Configuration.h>
#include <interface/Statistics/Object.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>

#include <glog/logging.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QGraphicsView>

namespace EditorCollection {
namespace {

struct BuiltInTile {
    const char* id;
    // The key text of the tile's link in the links table.
    const char* linkKey;
    const char* category;
    const char* statisticsKey;
};

const BuiltInTile builtInTiles[] = {
    {"Music_TryMore", "STOCK_MUSIC_URL_import", "sample_music", "DM_MUSIC"},
    {"Audio_TryMore", "STOCK_SOUNDS_URL_import", "sample_audio", "DM_SOUNDS"},
    {"Video_TryMore", "STOCK_VIDEO_URL_import", "sample_video", "DM_VIDEO"},
    {"Bgr_TryMore", "STOCK_BACKGROUNDS_URL_import", "backgrounds", "DM_BACKGROUND"},
};

std::string currentLocale() {
    const auto lookAndFeel = Korvel::App::Application::instance().GetLookAndFeel();
    return lookAndFeel ? lookAndFeel->GetCurrentLocale() : QLocale().name().toStdString();
}

}  // namespace

const char* const CollectionSceneController::feedAddressKey = "collectionPromoFeed";

CollectionSceneController::Impl* CollectionSceneController::Impl::s_impl = nullptr;
int CollectionSceneController::Impl::s_referenceCount = 0;

CollectionSceneController::CollectionSceneController(CollectionSceneBase* scene)
    : QObject(scene), name(scene->collectionName()), scene(scene) {
    if (!Impl::s_impl)
        Impl::s_impl = new Impl;
    ++Impl::s_referenceCount;
    impl = Impl::s_impl;
    impl->addScene(scene);
}

CollectionSceneController::~CollectionSceneController() {
    impl->removeScene(name, scene);
    if (--Impl::s_referenceCount == 0) {
        delete Impl::s_impl;
        Impl::s_impl = nullptr;
    }
}

CollectionSceneController::Impl::Impl() : PubSub::Agent("CollectionSceneController"), fetcher(new PromoFeedFetcher(maxPromoFeedBytes, this)) {
    connect(fetcher, &PromoFeedFetcher::fetched, this, &Impl::parseFeed);
    connect(fetcher, &PromoFeedFetcher::failed, this, [](const QString& reason) {
        LOG(INFO) << "Collection promo button feed not downloaded: " << reason.toStdString();
    });
    registerBuiltIn();
    requestFeed();
    // The application announces a new language with this event.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

CollectionSceneController::Impl::~Impl() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void CollectionSceneController::Impl::addScene(CollectionSceneBase* scene) {
    // A scene that replaces another of its name keeps its tiles; this one gets its own.
    if (scenes.contains(scene->collectionName()))
        forgetTiles(scene->collectionName());
    scenes[scene->collectionName()] = scene;
    updateItems(scene->collectionName());
}

void CollectionSceneController::Impl::removeScene(const QString& name, const CollectionSceneBase* scene) {
    if (scenes.value(name) != scene)
        return;
    scenes.remove(name);
    // The scene took its tiles along: a later scene of the name gets new ones.
    forgetTiles(name);
}

void CollectionSceneController::Impl::forgetTiles(const QString& collection) {
    for (ItemDesc& desc : items)
        if (desc.collection == collection)
            desc.item = nullptr;
}

void CollectionSceneController::Impl::registerBuiltIn() {
    const auto links = Korvel::App::Application::instance().GetLinksManager();
    for (const BuiltInTile& tile : builtInTiles) {
        if (Configuration::disabledPresets.count(tile.id))
            continue;
        // A tile goes where its link does: without one it would do nothing.
        const QString url = links ? QString::fromStdString(links->GetLinkOfKeyText(tile.linkKey)) : QString();
        if (!isWebLink(QUrl(url, QUrl::TolerantMode))) {
            LOG(INFO) << "Collection promo button " << tile.id << " left out: no link for " << tile.linkKey;
            continue;
        }
        ItemDesc desc;
        desc.pixmap = QPixmap(QStringLiteral(":/Imports/") + QLatin1String(tile.id));
        desc.id = tile.id;
        desc.description = std::string("Desc ") + tile.id;
        desc.url = url;
        desc.allLocales = true;
        desc.collection = QString::fromStdString(CollectionID::IMPORTS);
        desc.categories = {tile.category};
        desc.statisticsKey = tile.statisticsKey;
        desc.imageSize = QSize(144, 81);
        items.append(desc);
    }
}

void CollectionSceneController::Impl::requestFeed() {
    const auto settings = Korvel::App::Application::instance().GetSettingsManager();
    const std::string address = settings ? settings->GetString(feedAddressKey, std::string()) : std::string();
    if (address.empty())
        return;
    fetcher->fetch(QUrl(QString::fromStdString(address), QUrl::TolerantMode));
}

void CollectionSceneController::Impl::parseFeed(const QByteArray& document) {
    const PromoFeed feed = readPromoFeed(document, [this](const std::string& key) { return isTakenKey(key); });
    for (const QString& warning : feed.warnings)
        LOG(WARNING) << warning.toStdString();
    QSet<QString> collections;
    for (const ItemDesc& desc : feed.items) {
        items.append(desc);
        collections.insert(desc.collection);
    }
    for (const QString& collection : collections)
        updateItems(collection);
}

bool CollectionSceneController::Impl::isTakenKey(const std::string& key) const {
    if (key.empty() || QString(Translator::translate(key)) != QString::fromStdString(key))
        return true;
    for (const ItemDesc& desc : items)
        if (desc.id == key || desc.description == key)
            return true;
    for (const CollectionSceneBase* scene : scenes)
        for (const QGraphicsItem* graphics : scene->items()) {
            const auto* item = dynamic_cast<const CollectionItemBase*>(static_cast<const QGraphicsObject*>(
                graphics->toGraphicsObject()));
            if (item && item->tag() == key)
                return true;
        }
    return false;
}

void CollectionSceneController::Impl::updateItems(const QString& collection) {
    CollectionSceneBase* scene = scenes.value(collection);
    if (!scene)
        return;
    const std::string locale = currentLocale();
    for (ItemDesc& desc : items) {
        if (desc.collection != collection)
            continue;
        if (!desc.item) {
            desc.item = createItem(desc, scene);
            if (!desc.item)
                continue;
            scene->addPromoItem(desc.item, desc.categories);
        }
        const auto name = desc.names.find(locale);
        if (name != desc.names.end()) {
            Translator::registerTranslation(desc.id, Types::String(name->second));
            Translator::registerTranslation(desc.description, Types::String(desc.descriptions[locale]));
        }
        desc.item->setEnabled(desc.shownIn(locale));
        const auto picture = desc.localeImages.find(locale);
        desc.item->setPreview(picture != desc.localeImages.end() ? picture->second : desc.pixmap);
        desc.item->retranslate();
    }
    // Disabled tiles leave the grid at the next filtering.
    scene->scheduleSort();
}

CollectionItemPromo* CollectionSceneController::Impl::createItem(const ItemDesc& desc, CollectionSceneBase* scene) {
    // The scene's view is its style.
    const auto* style = dynamic_cast<const CollectionStyle*>(scene->views().value(0));
    if (!style) {
        LOG(WARNING) << "Collection promo buttons need a collection view: " << scene->collectionName().toStdString();
        return nullptr;
    }
    auto* tile = new CollectionItemPromo(style);
    tile->setPreview(desc.pixmap);
    tile->setPromoSize(desc.imageSize);
    tile->setNameTag(desc.id);
    tile->setDescriptionTag(desc.description);
    const QString url = desc.url;
    const std::string statisticsKey = desc.statisticsKey;
    connect(tile, &CollectionItemBase::clicked, this, [this, url, statisticsKey] { open(url, statisticsKey); });
    return tile;
}

void CollectionSceneController::Impl::open(const QString& url, const std::string& statisticsKey) {
    const QUrl link(url, QUrl::TolerantMode);
    if (!isWebLink(link)) {
        LOG(WARNING) << "Collection promo button link refused: " << url.toStdString();
        return;
    }
    QDesktopServices::openUrl(link);
    PubSub::publish(Statistics::CollectionPromoButtonClicked(statisticsKey));
}

void CollectionSceneController::Impl::OnLocaleChanged() {
    for (const QString& collection : scenes.keys())
        updateItems(collection);
}

bool CollectionSceneController::Impl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
        OnLocaleChanged();
    return false;
}

}  // namespace EditorCollection
