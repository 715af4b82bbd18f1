#pragma once

#include "view/Wizards/FilmMaker/AbstractItemWidget.h"

#include <QtCore/QModelIndex>

#include <memory>

class KLabel;
class QAbstractListModel;
class QHBoxLayout;
class QLabel;
class QListView;
class QVBoxLayout;

namespace FilmMaker {

class Ui_AudioThemeHeader {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    KLabel* name = nullptr;
    QLabel* indicator = nullptr;
    QListView* listView = nullptr;

    void setupUi(QFrame* header);
};

// The collapsible header of one theme category, holding the category's own
// list of samples; its expanded flag comes from the category row.
class AudioThemeHeader : public AbstractItemWidget {
    Q_OBJECT

public:
    AudioThemeHeader(QAbstractListModel* model, QWidget* parent = nullptr);
    ~AudioThemeHeader() override;

    void setExpanded(bool expand);
    bool isExpanded() const { return expanded_; }
    void updateView(const QModelIndex& index) override;
    const Ui_AudioThemeHeader& form() const { return *ui_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui_AudioThemeHeader> ui_;
    bool expanded_ = false;
    QAbstractListModel* model_;
    QModelIndex currentIndex_;
};

// Makes the header of one category over that category's list.
class AudioThemeHeaderFactory : public IItemWidgetFactory {
public:
    explicit AudioThemeHeaderFactory(QAbstractListModel* model) : model_(model) {}
    AbstractItemWidget* createItemWidget(QWidget* parent) override { return new AudioThemeHeader(model_, parent); }

private:
    QAbstractListModel* model_;
};

}  // namespace FilmMaker
