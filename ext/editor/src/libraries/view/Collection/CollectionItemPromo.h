#pragma once

#include "view/Collection/CollectionItemBase.h"

#include <QtCore/QSize>

namespace EditorCollection {

// A promotion tile: a collection item with a picture of its own size that
// opens a link when clicked; no buttons and no badge.
class CollectionItemPromo : public CollectionItemBase {
    Q_OBJECT

public:
    explicit CollectionItemPromo(const CollectionStyle* style);
    ~CollectionItemPromo() override;

    QSize previewSize() const override;
    void setPromoSize(const QSize& size);

private:
    QSize promoSize;
};

}  // namespace EditorCollection
