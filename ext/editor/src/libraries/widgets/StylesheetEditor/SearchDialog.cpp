#include "SearchDialog.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

SearchDialog::SearchDialog(QPlainTextEdit* editor)
    : QDialog(editor, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      editor_(editor),
      text_(new QLineEdit(this)),
      backward_(new QCheckBox(tr("Find Backward"), this)),
      caseSensitive_(new QCheckBox(tr("Find Case Sensitively"), this)),
      wholeWords_(new QCheckBox(tr("Find Whole Words"), this)),
      find_(new QPushButton(tr("Find"), this)) {
    setWindowTitle(tr("Search"));
    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : {static_cast<QWidget*>(text_), static_cast<QWidget*>(backward_),
                            static_cast<QWidget*>(caseSensitive_), static_cast<QWidget*>(wholeWords_),
                            static_cast<QWidget*>(find_)})
        layout->addWidget(widget);
    connect(find_, &QPushButton::clicked, this, &SearchDialog::OnSearchClicked);
}

void SearchDialog::OnSearchClicked() {
    const QString text = text_->text();
    if (text.isEmpty())
        return;
    QTextDocument::FindFlags flags;
    if (backward_->isChecked())
        flags |= QTextDocument::FindBackward;
    if (caseSensitive_->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords_->isChecked())
        flags |= QTextDocument::FindWholeWords;
    const QTextCursor match = editor_->document()->find(text, editor_->textCursor(), flags);
    if (!match.isNull())
        editor_->setTextCursor(match);
}
