#include "util/StatisticsWidgetsParser.h"

#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>
#include <widgets/KLabel.h>

#include <QtCore/QVariant>
#include <QtWidgets/QAbstractButton>

#include <cstring>
#include <string>

namespace {

// Publishes one click; made for the one report.
class Sender : public PubSub::Publisher<Statistics::WidgetInteractionNotification> {
public:
    Sender() : PubSub::Agent("StatisticsWidgetsParser::Sender") {}
    void sendWidgetInteracted(const std::string& event) {
        PubSub::publish(Statistics::WidgetInteractionNotification(event));
    }
};

void send(const std::string& event) {
    Sender().sendWidgetInteracted(event);
}

bool isPlainButton(const char* className) {
    for (const char* name : {"QPushButton", "QRadioButton", "QToolButton"})
        if (std::strcmp(className, name) == 0)
            return true;
    return false;
}

}  // namespace

void StatisticsWidgetsParser::parseWidgets(QWidget* root) {
    if (!root)
        return;
    parseWidget(root);
    for (QObject* child : root->children())
        if (child->isWidgetType())
            parseWidgets(static_cast<QWidget*>(child));
}

void StatisticsWidgetsParser::parseWidget(QWidget* widget) {
    const QVariant tag = widget->property("statisticsEvent");
    if (tag.isNull())
        return;
    const std::string event = tag.toString().toStdString();
    if (auto* label = qobject_cast<KLabel*>(widget)) {
        QObject::connect(label, &KLabel::clicked, label, [label, event] {
            if (label->isClickable())
                send(event);
        }, Qt::DirectConnection);
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(widget);
    const char* className = widget->metaObject()->className();
    if (!button)
        return;
    if (std::strcmp(className, "QCheckBox") == 0) {
        const QVariant state = widget->property("statisticsCheckboxState");
        QObject::connect(button, &QAbstractButton::clicked, button, [state, event](bool checked) {
            if (state.isNull() || checked == state.toBool())
                send(event);
        }, Qt::DirectConnection);
    } else if (isPlainButton(className)) {
        QObject::connect(button, &QAbstractButton::clicked, button, [button, event](bool checked) {
            if (checked || !button->isCheckable())
                send(event);
        }, Qt::DirectConnection);
    }
}
