#include "view/Collection/CollectionItemPromo.h"

namespace EditorCollection {

CollectionItemPromo::CollectionItemPromo(const CollectionStyle* style) : CollectionItemBase(style) {}

CollectionItemPromo::~CollectionItemPromo() = default;

QSize CollectionItemPromo::previewSize() const {
    return promoSize;
}

void CollectionItemPromo::setPromoSize(const QSize& size) {
    prepareGeometryChange();
    promoSize = size;
}

}  // namespace EditorCollection
