#pragma once
// Taps a card of a painted list where the list shows it (kelmtest::tapCard of support/tap.h).

#include "support/tap.h"

#include <optional>
#include <utility>

namespace kelmtest {

// A list and one of its cards, as a screen names them; false when there is none.
template <typename View>
bool tapCard(const std::optional<std::pair<View *, QModelIndex>> &card)
{
    return card && tapCard(card->first, card->second);
}

}  // namespace kelmtest
