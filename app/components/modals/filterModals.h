#pragma once
// The single-choice filter sheets of the sales lists, the reports and the product list. Each
// takes the index in force, marks its row, and completes with the index of the row tapped, or
// with nothing when dismissed (never with the index it was given). The caller maps the index
// to its own filter: the status and type positions are the OrderStatus and OrderType indexes,
// 0 standing for all.

#include <QChar>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// all day, today, yesterday, this and the previous 7 days, month, year.
QCoro::Task<std::optional<int>> dateFilterModal(int selected);
// all, pending, cancelled, returned, under payment, paid, ready, completed.
QCoro::Task<std::optional<int>> orderStatusFilterModal(int selected);
// all, business, delivery, pickup, VIP.
QCoro::Task<std::optional<int>> orderTypeFilterModal(int selected);
// by date, by name; under the title "Эрэмблэх".
QCoro::Task<std::optional<int>> productFilterModal(int selected);
// The report dashboard's selector: 0 high demand, 1 low sales, 2 high returns.
QCoro::Task<std::optional<int>> saleFilterModal(int selected);
// Options (a translation key with its icon) under the grab handle alone.
QCoro::Task<std::optional<int>> iconOptionModal(QList<std::pair<QString, QChar>> options, int selected);
