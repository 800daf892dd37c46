#pragma once
// The painted rows of the owner's sheets (floors, branches, businesses): an optional icon or picture, the title with
// an optional subtitle under it, an optional grey text at the end and a chevron or a radio
// mark, on the list view that keeps every card as wide as itself. Models give the texts by the
// roles below; the spoken name is the title (with the subtitle and end text).

#include "components/lists/cardDelegate.h"

namespace rowCards {

enum Role {
    SubTitleRole = Qt::UserRole + 1,  // QString, empty: none
    TrailingRole,                     // QString, empty: none
    IconRole,                         // QChar, null: none
    MarkRole,                         // int of Mark
    PictureRole,                      // QString, a picture's address in a circle in place of the icon
};

enum class Mark { chevron, radioOn, radioOff };

// A list of these rows, `rowHeight` high each.
CardListView *newRowList(int rowHeight);

}  // namespace rowCards
