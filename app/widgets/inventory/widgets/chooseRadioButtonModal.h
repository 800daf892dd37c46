#pragma once
// The inventory's radio-list sheet: a title, one row per item with a radio mark, and "Болсон"
// at the bottom. A tap on a row chooses it; "Болсон" answers the choice; closing the sheet any
// other way answers none.

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace radioChoice {

struct RadioItem {
    QString key;
    QString title;
    bool operator==(const RadioItem &) const = default;
};

constexpr int rowHeight = 72;
constexpr int headerRoom = 76 + 80;  // the sheet's header and its button

// The chosen key ("Болсон"), which is `selected` when no row was tapped; none when dismissed.
QCoro::Task<std::optional<QString>> chooseRadioButtonModal(QList<RadioItem> items, std::optional<QString> selected,
                                                           QString title);

}  // namespace radioChoice
