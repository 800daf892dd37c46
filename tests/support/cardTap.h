#pragma once
// Taps a card of a painted list where the list shows it.

#include <QAbstractItemView>
#include <QTest>

#include <optional>
#include <utility>

namespace kelmtest {

inline bool tapCard(QAbstractItemView *view, const QModelIndex &index)
{
    if (!view || !index.isValid()) {
        return false;
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    return true;
}

// A list and one of its cards, as a screen names them; false when there is none.
template <typename View>
bool tapCard(const std::optional<std::pair<View *, QModelIndex>> &card)
{
    return card && tapCard(card->first, card->second);
}

}  // namespace kelmtest
