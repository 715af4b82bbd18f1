#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QToolButton>

// A button of the navigation column: its identity, its translated name and
// the picture the column's pop-up shows for it.
class NavigationButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QPixmap thumbnail READ thumbnail WRITE setThumbnail)

public:
    explicit NavigationButton(QWidget* parent = nullptr);

    QString id() const { return id_; }
    void setId(const QString& id) { id_ = id; }
    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    QPixmap thumbnail() const { return thumbnail_; }
    void setThumbnail(const QPixmap& thumbnail) { thumbnail_ = thumbnail; }

private:
    QString id_;
    QString name_;
    QPixmap thumbnail_;
};
