/*
 * Keeps the menu as one ordered table and answers from it which tiles to show, which one is the
 * log-out and whether an id needs a branch. The table is built anew at each call, so the titles
 * taken from Lang are looked up each time.
 */
#include "widgets/inventory/screens/homeTiles.h"

#include "components/icons/icons.h"
#include "localize/lang.h"

using namespace Qt::StringLiterals;

namespace homeTiles {

namespace {

struct TileRule {
    HomeTile tile;
    bool adminOnly;
    bool needsBranch;
};

// The order here is the order shown. The log-out must stay last, because logoutOnly takes the last
// entry.
QList<TileRule> table()
{
    return {
        {{branches, u"Салбар"_s, Icons::store}, true, false},
        {{employees, u"Ажилчид"_s, Icons::people}, true, false},
        {{u"recipes"_s, u"Технологи карт"_s, Icons::receipt}, false, false},
        {{u"materials"_s, u"Материал"_s, Icons::inventory}, false, false},
        {{u"materialSearch"_s, u"Материалаар шүүх"_s, Icons::search}, false, true},
        {{u"purchase"_s, u"Орлого"_s, Icons::download}, false, true},
        {{u"sale"_s, u"Зарлага"_s, Icons::upload}, false, true},
        {{u"loss"_s, u"Хорогдол"_s, Icons::trash}, false, true},
        {{u"balance"_s, u"Үлдэгдэл"_s, Icons::layers}, false, true},
        {{u"counts"_s, u"Тооллого"_s, Icons::taskDone}, false, true},
        {{issueFromSales, u"Борлуулалтаар зарлагадах"_s, Icons::pointOfSale}, false, true},
        {{password, Lang::get(u"password"_s), Icons::key}, false, false},
        {{logout, Lang::get(u"logout"_s), Icons::logout, true}, false, false},
    };
}

}  // namespace

// Without adminTiles the two admin entries drop out, leaving 11 of the 13.
QList<HomeTile> shown(bool adminTiles)
{
    QList<HomeTile> tiles;
    for (const TileRule &rule : table()) {
        if (adminTiles || !rule.adminOnly) {
            tiles << rule.tile;
        }
    }
    return tiles;
}

QList<HomeTile> logoutOnly()
{
    return {table().last().tile};
}

bool needsBranch(const QString &id)
{
    for (const TileRule &rule : table()) {
        if (rule.tile.id == id) {
            return rule.needsBranch;
        }
    }
    // An id not in the table counts as needing no branch.
    return false;
}

}  // namespace homeTiles
