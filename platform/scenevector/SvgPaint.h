#pragma once

#include <QtGui/QColor>

#include <optional>

class QString;

namespace SvgPaint {

// `svgText` with every shape painted inside (fill) in `fill` and along its
// outline (stroke) in `outline`, each colour's alpha as the paint's
// opacity; a paint given no colour stays as it is. A declaration of a
// given paint in a shape's style would win over the attributes and is
// dropped. Text that is no XML comes back unchanged.
QString painted(const QString& svgText, const std::optional<QColor>& fill, const std::optional<QColor>& outline);

}  // namespace SvgPaint
