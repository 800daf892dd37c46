#include "components/lists/reportProductsModel.h"

#include "core/myTextFormats.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace productDisplay {

std::shared_ptr<const Rows> prepare(const ReportProduct &report, int grouping)
{
    const QList<ReportProductItem> &items = grouping == 0 ? report.days : grouping == 1 ? report.months : report.years;
    const QString format = grouping == 0 ? u"yyyy.MM.dd"_s : grouping == 1 ? u"yyyy.MM"_s : u"yyyy"_s;
    auto rows = std::make_shared<Rows>();
    rows->reserve(items.size());
    QList<QDate> days;
    days.reserve(items.size());
    for (const ReportProductItem &item : items) {
        const QDateTime when = item.dateTime();
        Row row{.item = item,
                .header = when.toString(format),
                .subTitle = item.subTitle(),
                .hint = item.hint(),
                .qty = ExtendedDouble::toMoney(item.qty) + u"ш"_s};
        row.search = row.item.name.toLower() + u'\n' + row.subTitle.toLower() + u'\n' + row.hint.toLower();
        rows->append(std::move(row));
        days.append(when.date());
    }
    // Sorted by place, so that each row's day is read once.
    QList<int> order(rows->size());
    std::iota(order.begin(), order.end(), 0);
    if (grouping == 0) {
        std::stable_sort(order.begin(), order.end(), [&rows](int a, int b) {
            const Row &x = rows->at(a);
            const Row &y = rows->at(b);
            if (x.header != y.header) {
                return x.header > y.header;
            }
            return x.item.name < y.item.name;
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&days](int a, int b) { return days.at(a) > days.at(b); });
    }
    auto sorted = std::make_shared<Rows>();
    sorted->reserve(rows->size());
    for (const int at : std::as_const(order)) {
        sorted->append(std::move((*rows)[at]));
    }
    return sorted;
}

QList<Entry> entries(const Rows &rows, const QString &search)
{
    const QString query = search.toLower();
    QList<Entry> list;
    list.reserve(query.isEmpty() ? rows.size() * 11 / 10 : 64);
    const QString *previous = nullptr;
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        if (!query.isEmpty() && !row.search.contains(query)) {
            continue;
        }
        if (!previous || row.header != *previous) {
            list.append(Entry{.header = row.header});
            previous = &row.header;
        }
        list.append(Entry{.row = i});
    }
    return list;
}

}  // namespace productDisplay

void ReportProductsModel::setRows(std::shared_ptr<const productDisplay::Rows> rows, QList<productDisplay::Entry> shown)
{
    m_rows = std::move(rows);
    reset(std::move(shown));
}

QHash<int, QByteArray> ReportProductsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"},
            {IsHeaderRole, "isHeader"},
            {SubTitleRole, "subTitle"},
            {HintRole, "hint"},
            {QtyRole, "qty"}};
}

QString ReportProductsModel::idOf(const productDisplay::Entry &entry) const
{
    return entry.row < 0 ? u"h/"_s + entry.header : QString::number(entry.row);
}

QVariant ReportProductsModel::value(const productDisplay::Entry &entry, int role) const
{
    if (entry.row < 0) {
        switch (role) {
        case Qt::DisplayRole: return entry.header;
        case IsHeaderRole: return true;
        default: return {};
        }
    }
    const productDisplay::Row &row = m_rows->at(entry.row);
    switch (role) {
    case Qt::DisplayRole: return row.item.name;
    case IsHeaderRole: return false;
    case SubTitleRole: return row.subTitle;
    case HintRole: return row.hint;
    case QtyRole: return row.qty;
    default: return {};
    }
}
