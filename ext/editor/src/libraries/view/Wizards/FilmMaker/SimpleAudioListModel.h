#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <deque>
#include <functional>

namespace Timeline {
class Clip;
}

namespace FilmMaker {

// The rows of one music list of the film maker's audio page. Item widgets
// and the page talk through the roles of this model: a widget changes a
// role of its row, the model announces it by dataChanged, the page reacts.
class SimpleAudioListModel : public QAbstractListModel {
public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        DurationRole,
        PositionRole,
        PlayingStateRole,
        // Served by the category rows of the theme list, not by this model.
        ExpandedRole,
        EnabledRole,
        CategoryRole,
        // Never stored: a dataChanged with only this role asks the page to
        // take a theme sample into the user's list.
        ThrowOverRole,
        LoadingRole,
    };

    struct Description {
        enum PlayingState : int { Playing = 0, Stopped = 1, PlayRequested = 2, StopRequested = 3 };

        bool operator==(const Description& other) const;
        bool operator!=(const Description& other) const { return !(*this == other); }

        PlayingState state = Stopped;
        const Timeline::Clip* clip = nullptr;
        QString name;
        QString path;
        long long duration = 0;
        long long position = 0;
        bool enabled = false;
        QString category;
        bool loading = false;
    };

    using Order = std::function<bool(const Description&, const Description&)>;

    explicit SimpleAudioListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int visibleRowCount() const { return static_cast<int>(rows_.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    // True for any row in range, also when nothing changed.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    void addItem(const Description& description);
    // Replaces a whole row; announces it with an empty role list.
    void changeItem(const Description& description, int row);
    // Sorts the rows in place; a row whose content changed is announced,
    // none is moved in the view's sense.
    void arrangeItems(const Order& less);

    const Description& item(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The first row of the clip, -1 when none.
    int rowOf(const Timeline::Clip* clip) const;

private:
    bool inRange(const QModelIndex& index) const;

    std::deque<Description> rows_;
};

}  // namespace FilmMaker

Q_DECLARE_METATYPE(FilmMaker::SimpleAudioListModel::Description::PlayingState)
