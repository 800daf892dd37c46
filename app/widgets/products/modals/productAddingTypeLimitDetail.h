#pragma once
// One adding type's own range and the ranges of single products: the type's row opens the
// type's own sheet, a product's row the sheet of its limit, and the button adds limits for
// several products at once with one range asked for them all.

#include "components/screen.h"
#include "models/addingType.h"

#include <QCoroTask>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class CardListView;
class NextButton;
class PageAppBar;
class PullToRefresh;
class RangeRowsModel;

// A batch's range: none at an end leaves the type's own value.
struct LimitValues {
    std::optional<int> minSelect;
    std::optional<int> maxSelect;
};

// Pushes the page on the list's own type; completes with "refresh" when the type was deleted.
QCoro::Task<QVariant> openProductAddingTypeLimitDetail(QString masterId, std::shared_ptr<AddingType> type);

// Edits one product's limit in place and saves (creates) or deletes it: "saved", "delete", or
// nothing when dismissed.
QCoro::Task<std::optional<QString>> productAddingTypeLimitDetailModal(ProductAddingTypeLimit &limit);
// Asks the range of a batch of new limits; nothing when dismissed.
QCoro::Task<std::optional<LimitValues>> bulkValuesModal(AddingType type);

class ProductAddingTypeLimitDetail : public QWidget {
    Q_OBJECT
public:
    ProductAddingTypeLimitDetail(QString masterId, std::shared_ptr<AddingType> type, QWidget *parent = nullptr);

    const QList<ProductAddingTypeLimit> &limits() const { return m_limits; }
    const std::shared_ptr<AddingType> &type() const { return m_type; }
    CardListView *list() const { return m_list; }
    NextButton *addButton() const { return m_add; }
    PullToRefresh *pullArea() const { return m_pull; }

    // What a tap on the row does: the type's own range (row 0) or a product's.
    void openRow(int row);

Q_SIGNALS:
    void closeWith(const QString &answer);

private:
    QCoro::Task<void> refresh();
    QCoro::Task<void> editDefault();
    QCoro::Task<void> openOverride(int index);
    QCoro::Task<void> addLimit();
    void showLimits();

    QString m_masterId;
    screen::RequestSlot m_requests;
    std::shared_ptr<AddingType> m_type;
    QList<ProductAddingTypeLimit> m_limits;
    // Products given a limit here (their answers came) that no read since has listed: added
    // again, they are skipped as the listed ones are.
    QSet<QString> m_added;
    bool m_loading = true;
    PageAppBar *m_bar = nullptr;
    RangeRowsModel *m_model = nullptr;
    CardListView *m_list = nullptr;
    PullToRefresh *m_pull = nullptr;
    NextButton *m_add = nullptr;
};
