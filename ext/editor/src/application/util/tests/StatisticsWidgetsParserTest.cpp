#include <util/StatisticsWidgetsParser.h>

#include <interface/PubSub/Subscriber.h>
#include <interface/Statistics/Messages.h>
#include <widgets/KLabel.h>

#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

class Heard : public PubSub::Subscriber<Statistics::WidgetInteractionNotification> {
public:
    Heard() : PubSub::Agent("Heard") { subscribe(Statistics::globalObject()); }
    void notify(const Statistics::WidgetInteractionNotification& message) override { events.push_back(message.eventName); }
    std::vector<std::string> events;
};

// A push button class of its own: not one of the recognised kinds.
class FancyButton : public QPushButton {
    Q_OBJECT
};

template <class W>
W* tagged(QWidget* parent, const char* event) {
    auto* widget = new W;
    widget->setParent(parent);
    widget->setProperty("statisticsEvent", QString::fromLatin1(event));
    if constexpr (!std::is_same_v<W, KLabel>)
        widget->setText(QStringLiteral("Tagged"));
    parent->layout()->addWidget(widget);
    return widget;
}

class StatisticsWidgetsParserTest : public testing::Test {
protected:
    StatisticsWidgetsParserTest() {
        new QVBoxLayout(&window);
        window.resize(300, 400);
    }

    // Near the left edge, where check boxes and radio buttons have their
    // indicator.
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2)); }

    QWidget window;
    Heard heard;
};

TEST_F(StatisticsWidgetsParserTest, EachKindReportsItsClicksByItsRule) {
    auto* push = tagged<QPushButton>(&window, "PUSH");
    auto* radio = tagged<QRadioButton>(&window, "RADIO");
    auto* tab = tagged<QToolButton>(&window, "TAB");
    tab->setCheckable(true);
    auto* box = tagged<QCheckBox>(&window, "BOX");
    auto* unchecking = tagged<QCheckBox>(&window, "UNCHECKED");
    unchecking->setProperty("statisticsCheckboxState", false);
    auto* label = tagged<KLabel>(&window, "LABEL");
    auto* fancy = tagged<FancyButton>(&window, "FANCY");
    auto* plain = new QPushButton(&window);
    window.layout()->addWidget(plain);
    auto* action = new QAction(&window);
    action->setProperty("statisticsEvent", QStringLiteral("ACTION"));
    window.show();
    StatisticsWidgetsParser().parseWidgets(&window);

    struct Step {
        QWidget* widget;
        std::vector<std::string> expected;
    };
    const Step steps[] = {
        {push, {"PUSH"}},
        {push, {"PUSH"}},
        {radio, {"RADIO"}},
        {tab, {"TAB"}},  // checks it
        {tab, {}},       // unchecks it
        {box, {"BOX"}},
        {box, {"BOX"}},
        {unchecking, {}},             // checks it
        {unchecking, {"UNCHECKED"}},  // unchecks it
        {label, {"LABEL"}},
        {fancy, {}},
        {plain, {}},
    };
    for (const Step& step : steps) {
        heard.events.clear();
        click(step.widget);
        EXPECT_EQ(heard.events, step.expected) << step.widget->metaObject()->className();
    }
    action->trigger();
    EXPECT_TRUE(heard.events.empty());
}

TEST_F(StatisticsWidgetsParserTest, ALabelReportsOnlyWhileClickable) {
    auto* label = tagged<KLabel>(&window, "OPEN_PROJECT_CLICKED");
    label->setClickable(false);
    window.show();
    StatisticsWidgetsParser().parseWidgets(&window);
    click(label);
    EXPECT_TRUE(heard.events.empty());
    label->setClickable(true);
    click(label);
    EXPECT_EQ(heard.events, std::vector<std::string>{"OPEN_PROJECT_CLICKED"});
}

TEST_F(StatisticsWidgetsParserTest, TheCheckBoxStateIsReadAtParsing) {
    auto* box = tagged<QCheckBox>(&window, "WU_FIT_TO_MUSIC_UNCHECKED");
    box->setChecked(true);
    box->setProperty("statisticsCheckboxState", false);
    window.show();
    StatisticsWidgetsParser().parseWidgets(&window);
    box->setProperty("statisticsCheckboxState", true);
    click(box);  // unchecks it
    EXPECT_EQ(heard.events, std::vector<std::string>{"WU_FIT_TO_MUSIC_UNCHECKED"});
}

TEST_F(StatisticsWidgetsParserTest, ASecondParseConnectsAgainAndLaterTagsNeedOne) {
    auto* button = tagged<QPushButton>(&window, "EXPORT_BUTTON");
    auto* empty = tagged<QPushButton>(&window, "");
    window.show();
    StatisticsWidgetsParser parser;
    parser.parseWidgets(&window);
    auto* later = tagged<QPushButton>(&window, "LATER");
    click(later);
    EXPECT_TRUE(heard.events.empty());
    click(empty);
    EXPECT_EQ(heard.events, std::vector<std::string>{""});

    parser.parseWidgets(&window);
    heard.events.clear();
    click(button);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"EXPORT_BUTTON", "EXPORT_BUTTON"}));
    heard.events.clear();
    click(later);
    EXPECT_EQ(heard.events, std::vector<std::string>{"LATER"});
}

TEST_F(StatisticsWidgetsParserTest, ANullRootDoesNothing) {
    StatisticsWidgetsParser().parseWidgets(nullptr);
    EXPECT_TRUE(heard.events.empty());
}

}  // namespace

#include "StatisticsWidgetsParserTest.moc"
