#pragma once

#include "view/Collection/CollectionSceneController.h"
#include "view/Collection/PromoItemDesc.h"

#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>

namespace EditorCollection {

class CollectionItemPromo;
class PromoFeedFetcher;

// The state that every scene controller shares: the tile descriptions, the
// scenes by collection name, and the feed's download. Follows the
// application's language changes while it lives.
class CollectionSceneController::Impl : public QObject,
                                        private PubSub::Publisher<Statistics::CollectionPromoButtonClicked> {
    Q_OBJECT

public:
    using ItemDesc = PromoItemDesc;

    Impl();
    ~Impl() override;

    void addScene(CollectionSceneBase* scene);
    void forgetTiles(const QString& collection);
    // Only while `scene` still is the registered scene of the name.
    void removeScene(const QString& name, const CollectionSceneBase* scene);
    void registerBuiltIn();
    void requestFeed();
    void parseFeed(const QByteArray& document);
    void updateItems(const QString& collection);
    CollectionItemPromo* createItem(const ItemDesc& desc, CollectionSceneBase* scene);
    void OnLocaleChanged();

    static Impl* s_impl;
    static int s_referenceCount;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(const QString& url, const std::string& statisticsKey);
    // Whether a feed key would replace a text of the program.
    bool isTakenKey(const std::string& key) const;

    QMap<QString, CollectionSceneBase*> scenes;
    QList<ItemDesc> items;
    PromoFeedFetcher* fetcher;
};

}  // namespace EditorCollection
