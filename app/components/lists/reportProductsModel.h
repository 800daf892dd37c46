#pragma once
// The product report's display list: every product's rows under period headers (a day, a month
// or a year by the grouping), newest period first, narrowed by a search over the product, the
// period and amount, and the business and branch. The rows are read, ordered and given their
// texts once per answer (`productDisplay::prepare`); a search only picks from them, and the
// model holds the entries shown so far, so a keystroke or a page of 50 touches those rows only.

#include "components/lists/keyedListModel.h"
#include "models/reportProduct.h"

#include <QList>
#include <QString>

#include <memory>

namespace productDisplay {

// One product row with the texts it is shown and searched by.
struct Row {
    ReportProductItem item{};
    QString header{};    // its period under the grouping
    QString subTitle{};  // "2024.03.05 | 12,500₮"
    QString hint{};      // "business | branch"
    QString qty{};       // "5ш"
    QString search{};    // name, subtitle and hint in lower case, one per line
};
using Rows = QList<Row>;

// A period header (row -1), or the row at `row` of the prepared rows.
struct Entry {
    int row = -1;
    QString header{};
    bool operator==(const Entry &) const = default;
};

// The rows of a grouping (0 days, 1 months, any other years), ordered: by day newest day first
// and then by name; by month and year newest first.
std::shared_ptr<const Rows> prepare(const ReportProduct &report, int grouping);
// The rows matching `search` (any case; all when empty), each period's under one header.
QList<Entry> entries(const Rows &rows, const QString &search);

}  // namespace productDisplay

class ReportProductsModel : public KeyedListModel<productDisplay::Entry> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the header or the product's name.
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        SubTitleRole,
        HintRole,
        QtyRole,
    };

    using KeyedListModel::KeyedListModel;

    // The rows the entries point into (a new answer): the model starts again with `shown`.
    void setRows(std::shared_ptr<const productDisplay::Rows> rows, QList<productDisplay::Entry> shown);
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const productDisplay::Entry &entry) const override;
    QVariant value(const productDisplay::Entry &entry, int role) const override;

private:
    std::shared_ptr<const productDisplay::Rows> m_rows = std::make_shared<productDisplay::Rows>();
};

Q_DECLARE_METATYPE(productDisplay::Entry)
