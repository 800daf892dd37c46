#pragma once
// The business's adding types with their choice ranges, in their order: the owner drags them
// into a new order (only the moved types are sent, one after another) and opens a type to set
// the ranges of single products.

#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"
#include "components/screen.h"
#include "models/addingType.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class PageAppBar;
class PullToRefresh;
class ReorderableCardList;
class ScreenState;

using TypeHandles = QList<std::shared_ptr<AddingType>>;

// "min-max": the maximum as its number, or "unlimited" when it is none or 0.
QString rangeText(int min, const std::optional<int> &max);
QString typeRangeText(const AddingType &type);
// A product's own range; where it sets no value, the type's.
QString limitRangeText(const ProductAddingTypeLimit &limit);

// One row of the range lists: a type or a product's limit.
struct RangeRow {
    QString id;
    QString title;
    QString subTitle;  // empty: none
    QString range;

    bool operator==(const RangeRow &) const = default;
};

class RangeRowsModel : public KeyedListModel<RangeRow> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the title.
    enum Role { SubTitleRole = Qt::UserRole + 1, RangeRole };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const RangeRow &row) const override { return row.id; }
    QVariant value(const RangeRow &row, int role) const override;
};

// A row's card: its position first when numbered, the title with the subtitle under it, the
// range at the end.
class RangeCard : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 64;

    explicit RangeCard(bool numbered, QObject *parent = nullptr);

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;

private:
    bool m_numbered;
};

// Pushes the page.
QCoro::Task<void> openProductAddingTypeLimits(QString masterId);

class ProductAddingTypeLimits : public QWidget {
    Q_OBJECT
public:
    explicit ProductAddingTypeLimits(QString masterId, QWidget *parent = nullptr);

    const TypeHandles &types() const { return m_types; }
    ReorderableCardList *list() const { return m_list; }
    PullToRefresh *pullArea() const { return m_pull; }
    ScreenState *state() const { return m_state; }

private:
    QCoro::Task<void> refresh();
    QCoro::Task<void> openType(std::shared_ptr<AddingType> type);
    void moved();
    void showTypes();

    QString m_masterId;
    screen::RequestSlot m_requests;
    TypeHandles m_types;
    bool m_loading = true;
    PageAppBar *m_bar = nullptr;
    RangeRowsModel *m_model = nullptr;
    ReorderableCardList *m_list = nullptr;
    ScreenState *m_state = nullptr;
    PullToRefresh *m_pull = nullptr;
};
