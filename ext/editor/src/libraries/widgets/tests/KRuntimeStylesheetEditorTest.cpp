#include <widgets/KRuntimeStylesheetEditor.h>
#include <widgets/StylesheetEditor/CodeEditor.h>
#include <widgets/StylesheetEditor/SearchDialog.h>

#include "Printers.h"
#include "Screenshots.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QTextBlock>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kSheet = QStringLiteral("QPushButton { color: red; }");

class KRuntimeStylesheetEditorTest : public testing::Test {
protected:
    void SetUp() override {
        qApp->setStyleSheet("QLabel { color: blue; }");
        window = std::make_unique<KRuntimeStylesheetEditor>();
        editor = window->findChild<CodeEditor*>();
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override {
        window.reset();
        qApp->setStyleSheet(QString());
    }

    template <class T>
    T* child(const char* name) const {
        return window->findChild<T*>(name);
    }

    void click(const char* button) { child<QPushButton>(button)->click(); }

    std::unique_ptr<KRuntimeStylesheetEditor> window;
    CodeEditor* editor = nullptr;
};

TEST_F(KRuntimeStylesheetEditorTest, StartsWithTheApplicationsSheet) {
    EXPECT_EQ(editor->toPlainText(), "QLabel { color: blue; }");
    EXPECT_EQ(window->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(child<QCheckBox>("protectStyleEditor")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("autoApplyStyle")->isChecked());
    EXPECT_EQ(child<QPushButton>("loadFromFile")->text(), "&Load from file");
}

TEST_F(KRuntimeStylesheetEditorTest, ApplyRestylesTheApplicationAndProtectsTheEditor) {
    editor->setPlainText(kSheet);
    click("applyStyle");
    EXPECT_EQ(qApp->styleSheet(), kSheet);
    EXPECT_TRUE(window->styleSheet().startsWith("/*BEGIN_ANTISTYLE*/KRuntimeStylesheetEditor * {color: black;"));
    EXPECT_TRUE(window->styleSheet().endsWith("/*END_ANTISTYLE*/"));

    child<QCheckBox>("protectStyleEditor")->setChecked(false);
    click("applyStyle");
    EXPECT_TRUE(window->styleSheet().isEmpty());
}

TEST_F(KRuntimeStylesheetEditorTest, AutoApplyFollowsEveryEditUntilTurnedOff) {
    child<QCheckBox>("autoApplyStyle")->setChecked(true);
    editor->setPlainText(kSheet);
    EXPECT_EQ(qApp->styleSheet(), kSheet);
    child<QCheckBox>("autoApplyStyle")->setChecked(false);
    editor->setPlainText("QLabel {}");
    EXPECT_EQ(qApp->styleSheet(), kSheet);
}

TEST_F(KRuntimeStylesheetEditorTest, ReadStyleReloadsTheApplicationsSheet) {
    editor->setPlainText("edited");
    qApp->setStyleSheet(kSheet);
    click("readAppStyle");
    EXPECT_EQ(editor->toPlainText(), kSheet);
}

TEST_F(KRuntimeStylesheetEditorTest, SavesAndLoadsUtf8Files) {
    QTemporaryDir dir;
    const QString path = dir.filePath("look.qss");
    child<QLineEdit>("filenameLineEdit")->setText(path);
    const QString text = QStringLiteral("/* \u00e9t\u00e9 */ QLabel { color: red; }");
    editor->setPlainText(text);
    click("saveToFile");
    editor->setPlainText("other");
    click("loadFromFile");
    EXPECT_EQ(editor->toPlainText(), text);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("QFrame {}\0ignored", 17));
    file.close();
    click("loadFromFile");
    EXPECT_EQ(editor->toPlainText(), "QFrame {}") << "the text ends at the first zero byte";
}

TEST_F(KRuntimeStylesheetEditorTest, MissingOrUnopenableFilesChangeNothing) {
    QTemporaryDir dir;
    editor->setPlainText("kept");
    for (const QString& name : {QString(), dir.filePath("missing.qss"), dir.path()}) {
        child<QLineEdit>("filenameLineEdit")->setText(name);
        click("loadFromFile");
        EXPECT_EQ(editor->toPlainText(), "kept") << name.toStdString();
    }
    child<QLineEdit>("filenameLineEdit")->setText(QString());
    click("saveToFile");
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(KRuntimeStylesheetEditorTest, AFailedSaveIsReportedAndLeavesNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.qss"));
    editor->setPlainText(kSheet);
    for (const QString& name : {dir.filePath("taken.qss"), dir.filePath("missing/look.qss")}) {
        child<QLineEdit>("filenameLineEdit")->setText(name);
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->close();
            }
        });
        click("saveToFile");
        EXPECT_TRUE(shown.startsWith("Can not save the style sheet to \"" + name + "\"")) << shown.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList()) << "no partial file is left";
}

TEST_F(KRuntimeStylesheetEditorTest, LineNumberAreaWidensWithTheDigitCount) {
    const int digit = editor->fontMetrics().horizontalAdvance(QLatin1Char('9'));
    editor->setPlainText(QString("a\n").repeated(8) + "a");
    ASSERT_EQ(editor->blockCount(), 9);
    EXPECT_EQ(editor->lineNumberAreaWidth(), digit + 6);
    editor->appendPlainText("a");
    ASSERT_EQ(editor->blockCount(), 10);
    EXPECT_EQ(editor->lineNumberAreaWidth(), 2 * digit + 6);
    EXPECT_EQ(editor->viewport()->x() - editor->contentsRect().left(), 2 * digit + 6) << "the text keeps clear";
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    saveScreenshot(window.get(), "KRuntimeStylesheetEditor");
}

TEST_F(KRuntimeStylesheetEditorTest, FindKeyOpensTheSearchAndFindsFromTheCursor) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    editor->setPlainText("QLabel { color: red; }\nQLabel#name { color: red; }");
    EXPECT_EQ(editor->searchDialog(), nullptr);
    QTest::keySequence(editor, QKeySequence::Find);
    SearchDialog* search = editor->searchDialog();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->windowTitle(), "Search");

    search->textEdit()->setText("red");
    search->findButton()->click();
    EXPECT_EQ(editor->textCursor().selectedText(), "red");
    EXPECT_EQ(editor->textCursor().block().blockNumber(), 0);
    search->findButton()->click();
    EXPECT_EQ(editor->textCursor().block().blockNumber(), 1) << "the next match from the cursor";

    const QTextCursor before = editor->textCursor();
    search->textEdit()->setText("blue");
    search->findButton()->click();
    EXPECT_EQ(editor->textCursor(), before) << "no match keeps the selection";
    search->textEdit()->setText(QString());
    search->findButton()->click();
    EXPECT_EQ(editor->textCursor(), before);

    search->caseSensitiveBox()->setChecked(true);
    search->backwardBox()->setChecked(true);
    search->textEdit()->setText("qlabel");
    search->findButton()->click();
    EXPECT_EQ(editor->textCursor(), before) << "case-sensitive";

    editor->hide();
    EXPECT_FALSE(search->isVisible()) << "hiding the editor closes its search";
}

TEST_F(KRuntimeStylesheetEditorTest, WholeWordsSkipsPartialMatches) {
    editor->setPlainText("QLabelX QLabel");
    QTest::keySequence(editor, QKeySequence::Find);
    SearchDialog* search = editor->searchDialog();
    ASSERT_NE(search, nullptr);
    search->wholeWordsBox()->setChecked(true);
    search->textEdit()->setText("QLabel");
    search->findButton()->click();
    EXPECT_EQ(editor->textCursor().selectionStart(), 8);
}

}  // namespace
