#include "SvgAnimation.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtXml/QDomDocument>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const QString kNames[] = {"animate", "animateColor", "animateTransform", "set"};

// A clock value in milliseconds ("2s", "500ms", "1.5min", "3" seconds);
// `fallback` when there is none or it is not a number.
double clockValue(const QString& text, double fallback) {
    const QString t = text.split(';').value(0).trimmed();
    static const QRegularExpression clock("^([0-9]*\\.?[0-9]+)\\s*(ms|s|min|h)?$");
    const QRegularExpressionMatch m = clock.match(t);
    if (!m.hasMatch())
        return fallback;
    const double v = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    if (unit == "ms")
        return v;
    if (unit == "min")
        return v * 60000.0;
    if (unit == "h")
        return v * 3600000.0;
    return v * 1000.0;
}

QString interpolate(const QString& from, const QString& to, double g) {
    const QColor a(from.trimmed()), b(to.trimmed());
    if (a.isValid() && b.isValid() && from.trimmed().startsWith('#')) {
        const auto mix = [g](int x, int y) { return int(std::lround(x + (y - x) * g)); };
        return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())).name();
    }
    static const QRegularExpression number("-?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?");
    std::vector<double> targets;
    for (auto it = number.globalMatch(to); it.hasNext();)
        targets.push_back(it.next().captured(0).toDouble());
    QString out;
    int last = 0;
    size_t index = 0;
    for (auto it = number.globalMatch(from); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const double x = m.captured(0).toDouble();
        const double y = index < targets.size() ? targets[index] : x;
        ++index;
        out += from.mid(last, m.capturedStart() - last) + QString::number(x + (y - x) * g);
        last = m.capturedEnd();
    }
    return out + from.mid(last);
}

struct Animation {
    QDomElement element;  // in the parsed document, to find it in copies
    QString kind;
    QString attribute;
    QStringList values;
    bool discrete = false;
    bool freeze = false;
    bool additive = false;
    QString transformType;
    double begin = 0.0;
    double dur = 0.0;
    double rounds = 1.0;  // infinite for an endless one

    double end() const { return begin + dur * (std::isinf(rounds) ? 1.0 : rounds); }

    // The value at `time`, or a null string when the animation has no effect.
    QString valueAt(double time, const QString& base) const {
        if (time < begin || dur <= 0.0 || values.isEmpty())
            return QString();
        const double local = time - begin;
        double progress;
        if (local >= dur * rounds) {
            if (!freeze)
                return QString();
            const double r = std::isinf(rounds) ? 1.0 : rounds;
            progress = r - std::floor(r) > 0.0 ? r - std::floor(r) : 1.0;
        } else {
            progress = std::fmod(local, dur) / dur;
        }
        QStringList points = values;
        if (points.size() == 1 && kind != "set")
            points.prepend(base);
        if (kind == "set" || points.size() == 1)
            return points.last();
        const double scaled = progress * (points.size() - (discrete ? 0 : 1));
        const int i = std::min(int(scaled), int(points.size()) - (discrete ? 1 : 2));
        if (discrete)
            return points[i];
        return interpolate(points[i], points[i + 1], scaled - i);
    }
};

void collect(const QDomElement& element, std::vector<Animation>& out) {
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames)) {
            Animation a;
            a.element = child;
            a.kind = name;
            a.attribute = name == "animateTransform" ? "transform" : child.attribute("attributeName");
            if (child.hasAttribute("values"))
                a.values = child.attribute("values").split(';', Qt::SkipEmptyParts);
            else {
                if (child.hasAttribute("from"))
                    a.values << child.attribute("from");
                a.values << child.attribute("to");
            }
            a.discrete = child.attribute("calcMode") == "discrete";
            a.freeze = child.attribute("fill") == "freeze";
            a.additive = child.attribute("additive") == "sum";
            a.transformType = child.attribute("type", "translate");
            a.begin = clockValue(child.attribute("begin"), 0.0);
            a.dur = clockValue(child.attribute("dur"), 0.0);
            const QString repeat = child.attribute("repeatCount");
            a.rounds = repeat == "indefinite" ? std::numeric_limits<double>::infinity()
                                              : (repeat.toDouble() > 0.0 ? repeat.toDouble() : 1.0);
            out.push_back(a);
        }
        collect(child, out);
    }
}

// Paths of child indices from the root, to find an element in a copy.
std::vector<int> pathOf(QDomNode node) {
    std::vector<int> path;
    while (!node.parentNode().isNull() && !node.parentNode().isDocument()) {
        int index = 0;
        for (QDomNode n = node.previousSibling(); !n.isNull(); n = n.previousSibling())
            ++index;
        path.push_back(index);
        node = node.parentNode();
    }
    std::reverse(path.begin(), path.end());
    return path;
}

QDomNode follow(const QDomDocument& doc, const std::vector<int>& path) {
    QDomNode node = doc.documentElement();
    for (int index : path)
        node = node.childNodes().at(index);
    return node;
}

}  // namespace

struct SvgAnimation::Impl {
    QString text;
    QDomDocument document;
    std::vector<Animation> animations;
    std::vector<std::vector<int>> paths;
};

SvgAnimation::SvgAnimation(const QString& svgText) : impl_(std::make_unique<Impl>()) {
    impl_->text = svgText;
    if (!impl_->document.setContent(svgText))
        return;
    collect(impl_->document.documentElement(), impl_->animations);
    for (const Animation& a : impl_->animations)
        impl_->paths.push_back(pathOf(a.element));
}

SvgAnimation::~SvgAnimation() = default;

int SvgAnimation::duration() const {
    double end = 0.0;
    for (const Animation& a : impl_->animations)
        end = std::max(end, a.end());
    return int(std::ceil(end));
}

QByteArray SvgAnimation::stillAt(int time) const {
    if (impl_->animations.empty())
        return impl_->text.toUtf8();
    QDomDocument copy = impl_->document.cloneNode(true).toDocument();
    std::vector<QDomElement> found;
    for (const auto& path : impl_->paths)
        found.push_back(follow(copy, path).toElement());
    // Values first, then removal, so that the paths stay valid.
    for (size_t i = 0; i < found.size(); ++i) {
        const Animation& a = impl_->animations[i];
        QDomElement target = found[i].parentNode().toElement();
        const QString base = target.attribute(a.attribute);
        if (a.kind == "animateTransform") {
            const QString value = a.valueAt(time, QString());
            if (!value.isNull())
                target.setAttribute("transform", (a.additive && !base.isEmpty() ? base + " " : QString()) +
                                                     a.transformType + "(" + value + ")");
        } else {
            const QString value = a.valueAt(time, base);
            if (!value.isNull())
                target.setAttribute(a.attribute, value);
        }
    }
    for (QDomElement& element : found)
        element.parentNode().removeChild(element);
    return copy.toByteArray(-1);
}
