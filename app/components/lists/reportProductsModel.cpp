/*
 * Prepares a report's rows once, then picks display entries from them for each search. An entry is
 * either a header or an index into the prepared rows, so filtering copies no product data. The
 * model holds the rows through a shared pointer beside its entries, and value() resolves an index
 * through it, so entries must come from the same rows they are set with.
 */
#include "components/lists/reportProductsModel.h"

#include "core/myTextFormats.h"

#include <QHash>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace productDisplay {

std::shared_ptr<const Rows> prepare(const ReportProduct &report, int grouping)
{
    const QList<ReportProductItem> &items = grouping == 0 ? report.days : grouping == 1 ? report.months : report.years;
    const QString format = grouping == 0 ? u"yyyy.MM.dd"_s : grouping == 1 ? u"yyyy.MM"_s : u"yyyy"_s;
    // Hundreds of rows share a day: each day's header is written once.
    QHash<qint64, QString> headers;
    QList<qint64> days;
    days.reserve(items.size());
    for (const ReportProductItem &item : items) {
        // An item without a date stands on the first day of its month, and a month of 0 becomes
        // January: year 2024 alone gives 2024-01-01.
        const QDate day = item.date ? item.date->date() : QDate(item.year, std::max(item.month, 1), 1);
        days.append(day.toJulianDay());
        if (!headers.contains(days.last())) {
            headers.insert(days.last(), day.toString(format));
        }
    }
    // By day newest first, then by name; by month and year newest first.
    QList<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions, not items, so days and items stay parallel. Being stable, it leaves ties in
    // the order of the answer.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (days.at(a) != days.at(b)) {
            return days.at(a) > days.at(b);
        }
        return grouping == 0 && items.at(a).name < items.at(b).name;
    });
    auto rows = std::make_shared<Rows>();
    rows->reserve(items.size());
    for (const int at : std::as_const(order)) {
        const ReportProductItem &item = items.at(at);
        Row row{.item = item,
                .header = headers.value(days.at(at)),
                .subTitle = item.subTitle(),
                .hint = item.hint(),
                .qty = ExtendedDouble::toMoney(item.qty) + u"ш"_s};
        // The line breaks stop a query from matching across the end of one text and the start of
        // the next.
        row.search = row.item.name.toLower() + u'\n' + row.subTitle.toLower() + u'\n' + row.hint.toLower();
        rows->append(std::move(row));
    }
    return rows;
}

QList<Entry> entries(const Rows &rows, const QString &search)
{
    const QString query = search.toLower();
    QList<Entry> list;
    list.reserve(query.isEmpty() ? rows.size() * 11 / 10 : 64);
    // Points at the header of the last row listed, not the last row read, so a period whose rows
    // were all filtered out gets no header. Two rows of one day and one of the next give header,
    // 0, 1, header, 2.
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
    // The rows go in before the entries, since the new indexes are valid only for them.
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
    // The prefix keeps a year header 2024 apart from the row at index 2024.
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
