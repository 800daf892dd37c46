#pragma once
// The sheet that picks one employee or one position: a header with the title and one row per
// item in the list's order; a tap on a row closes the sheet with that item. It offers no search
// and no row for choosing nothing; closed any other way it gives none. Also the row the staff
// screens list their employees and positions with (`customTile`).

#include "models/employee.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DefaultTile;

namespace fixedTilesModal {

constexpr int rowHeight = 56;
constexpr int scrollingFrom = 7;  // items from which the list keeps one height and scrolls

// A row's text: an employee's last name, a blank and the first name; a position's name.
QString getTitle(const Employee &employee);
QString getTitle(const Position &position);

// The list's height for `items` rows: one row more than the items up to 6, 280 from 7 on.
int listHeight(int items);

// A standard row with the title, the subtitle when given, an accent chevron at its end and,
// when `traling` is not empty, that text before it in grey; when `leading` is not empty, that
// text before the title in the accent colour, or `leadingIcon` in the accent orange. A trailing
// text of several lines ("\n") shows each line.
DefaultTile *customTile(const QString &title, std::function<void()> onTap,
                        const std::optional<QString> &subTitle = std::nullopt, const QString &traling = {},
                        const QString &leading = {}, QChar leadingIcon = QChar());

// Opens the sheet with one row per title; completes with the tapped row, none when closed.
QCoro::Task<std::optional<int>> pick(QStringList titles, QString title);

template <typename Item>
QCoro::Task<std::optional<Item>> open(QList<Item> items, QString title)
{
    QStringList titles;
    for (const Item &item : items) {
        titles << getTitle(item);
    }
    const std::optional<int> row = co_await pick(std::move(titles), std::move(title));
    if (!row) {
        co_return std::nullopt;
    }
    co_return items.at(*row);
}

}  // namespace fixedTilesModal
