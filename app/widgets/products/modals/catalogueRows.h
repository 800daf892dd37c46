#pragma once
// The rows of a catalogue list sheet (groups, categories, adding types): a keyed model of the
// records and the painted card that shows one. A card reads "position. name", an optional icon
// on its left and the selection mark on its right.

#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"

#include <optional>

namespace catalogueRows {

enum Role { NameRole = Qt::UserRole + 1, IconRole, SelectedRole };

QHash<int, QByteArray> roleNames();
// "position. name" of the record at `row`.
QString title(int row, const QString &name);

template <typename Record>
QString iconOf(const Record &record)
{
    if constexpr (requires { record.svgName; }) {
        return record.svgName.value_or(QString()).isEmpty() ? QString() : record.svgUrl;
    } else {
        return {};
    }
}

}  // namespace catalogueRows

template <typename Record>
class CatalogueRowsModel : public KeyedListModel<Record> {
public:
    using KeyedListModel<Record>::KeyedListModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role == Qt::DisplayRole && index.isValid() && index.row() < this->rowCount()) {
            return catalogueRows::title(index.row(), this->record(index.row()).name);
        }
        return KeyedListModel<Record>::data(index, role);
    }
    QHash<int, QByteArray> roleNames() const override { return catalogueRows::roleNames(); }
    // The positions shown after rows moved.
    void positionsMoved()
    {
        if (this->rowCount() > 0) {
            Q_EMIT this->dataChanged(this->index(0), this->index(this->rowCount() - 1), {Qt::DisplayRole});
        }
    }

protected:
    QString idOf(const Record &record) const override { return record.id; }
    QVariant value(const Record &record, int role) const override
    {
        switch (role) {
        case catalogueRows::NameRole:
            return record.name;
        case catalogueRows::IconRole:
            return catalogueRows::iconOf(record);
        case catalogueRows::SelectedRole:
            return record.selected;
        default:
            return {};
        }
    }
};

class CatalogueCard : public CardDelegate {
    Q_OBJECT
public:
    explicit CatalogueCard(QSize size, QObject *parent = nullptr);

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;
};
