#include "view/Wizards/FilmMaker/SimpleAudioListModel.h"

#include <algorithm>

namespace FilmMaker {

namespace {
const int registered = qRegisterMetaType<SimpleAudioListModel::Description::PlayingState>(
    "FilmMaker::SimpleAudioListModel::Description::PlayingState");
}

bool SimpleAudioListModel::Description::operator==(const Description& other) const {
    return clip == other.clip && name == other.name && path == other.path && duration == other.duration &&
           position == other.position && state == other.state && enabled == other.enabled &&
           category == other.category && loading == other.loading;
}

SimpleAudioListModel::SimpleAudioListModel(QObject* parent) : QAbstractListModel(parent) { (void)registered; }

int SimpleAudioListModel::rowCount(const QModelIndex&) const { return static_cast<int>(rows_.size()); }

bool SimpleAudioListModel::inRange(const QModelIndex& index) const {
    return index.row() >= 0 && index.column() == 0 && index.model() && index.row() < rowCount();
}

QVariant SimpleAudioListModel::data(const QModelIndex& index, int role) const {
    if (!inRange(index))
        return QVariant();
    const Description& row = item(index.row());
    switch (role) {
    case NameRole: return row.name;
    case DurationRole: return QVariant::fromValue<qint64>(row.duration);
    case PositionRole: return QVariant::fromValue<qint64>(row.position);
    case PlayingStateRole: return static_cast<int>(row.state);
    case EnabledRole: return row.enabled;
    case CategoryRole: return row.category;
    case LoadingRole: return row.loading;
    default: return QVariant();
    }
}

bool SimpleAudioListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!inRange(index))
        return false;
    Description& row = rows_[static_cast<std::size_t>(index.row())];
    bool changed = false;
    const auto store = [&changed](auto& field, const auto& wanted) {
        if (field != wanted) {
            field = wanted;
            changed = true;
        }
    };
    switch (role) {
    case NameRole: store(row.name, value.toString()); break;
    case DurationRole: store(row.duration, value.toLongLong()); break;
    case PositionRole: store(row.position, value.toLongLong()); break;
    case PlayingStateRole: store(row.state, static_cast<Description::PlayingState>(value.toInt())); break;
    case EnabledRole: store(row.enabled, value.toBool()); break;
    case CategoryRole: store(row.category, value.toString()); break;
    case LoadingRole: store(row.loading, value.toBool()); break;
    default: break;
    }
    if (changed)
        emit dataChanged(index, index, {role});
    return true;
}

bool SimpleAudioListModel::removeRows(int row, int count, const QModelIndex&) {
    if (row < 0 || rowCount() - row <= 0)
        return false;
    const int n = std::min(count, rowCount() - row);
    if (n <= 0)
        return false;
    beginRemoveRows(QModelIndex(), row, row + n - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + n);
    endRemoveRows();
    return true;
}

void SimpleAudioListModel::addItem(const Description& description) {
    beginInsertRows(QModelIndex(), rowCount(), rowCount());
    rows_.push_back(description);
    endInsertRows();
}

void SimpleAudioListModel::changeItem(const Description& description, int row) {
    const QModelIndex at = index(row, 0);
    if (!inRange(at) || item(row) == description)
        return;
    rows_[static_cast<std::size_t>(row)] = description;
    emit dataChanged(at, at, {});
}

void SimpleAudioListModel::arrangeItems(const Order& less) {
    const std::deque<Description> before = rows_;
    std::sort(rows_.begin(), rows_.end(), less);
    for (int i = 0; i < rowCount(); ++i)
        if (rows_[static_cast<std::size_t>(i)] != before[static_cast<std::size_t>(i)])
            emit dataChanged(index(i, 0), index(i, 0), {});
}

int SimpleAudioListModel::rowOf(const Timeline::Clip* clip) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].clip == clip)
            return static_cast<int>(i);
    return -1;
}

}  // namespace FilmMaker
