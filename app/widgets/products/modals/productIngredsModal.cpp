/*
 * Lets the user choose ingredient icons and a size for each, in two levels: a sheet of groups, and
 * for each group a sheet of its icons. Both work on the same shared icon list of a group, so a tap
 * in the second sheet is already visible to the first. The group sheet keeps a row model only to
 * know which rows to make anew. Confirming gives back the chosen icons of all groups, and closing
 * gives nullopt.
 */
#include "widgets/products/modals/productIngredsModal.h"

#include "components/buttons/myIconButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/lists/followRows.h"
#include "components/lists/tileRowsModel.h"
#include "components/modals/listSheet.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/modalHeader.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "localize/lang.h"
#include "widgets/products/modals/ingredChoice.h"
#include "widgets/products/modals/ingredWidgets.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Gives the order of the cells in a row. The same letters are stored as an icon's size and
// compared with it, so they must stay as the stored values are written.
const QStringList sizeLetters{u"s"_s, u"m"_s, u"l"_s};

// The grab handle over the title in capitals and the confirm button.
QWidget *sheetHeader(const QString &title, MyIconButton *confirm)
{
    auto *header = new QWidget;
    header->setFixedHeight(int(ingredHeaderHeight));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(16, 0, 4, 0);
    column->setSpacing(0);
    column->addWidget(new ModalHeader);
    auto *row = new QHBoxLayout;
    // The stretch of 1 gives the title all spare width, which keeps the confirm button at the
    // right edge.
    row->addWidget(new MyText(title.toUpper(), {.fontWeight = QFont::Bold, .fontSize = 16, .maxLines = 1}), 1);
    row->addWidget(confirm);
    column->addLayout(row, 1);
    return header;
}

// Only builds the button; each sheet connects it to its own answer.
MyIconButton *confirmButton()
{
    auto *confirm = new MyIconButton({.icon = Icons::tick, .name = Lang::get(u"choose"_s),
                                      .padding = QMargins(12, 12, 12, 12)});
    confirm->setObjectName(u"ingreds-confirm"_s);
    return confirm;
}

// One group of the first sheet: its icons are shared with the item sheet it opens.
struct IngredGroupRow {
    // A key for Lang::get and not text to show; the tile's object name is built from it too.
    QString name;
    int selection = 0;
    // Copying the row copies only this pointer, so all copies of a group see the same icons.
    std::shared_ptr<QList<ProductIngred>> files;

    QList<ProductIngred> selected() const
    {
        QList<ProductIngred> chosen;
        for (const ProductIngred &icon : *files) {
            if (icon.isChosen()) {
                chosen.append(icon);
            }
        }
        return chosen;
    }
};

// A group's row: it is made anew when its chosen icons change.
QList<TileRow> groupTileRows(const QList<IngredGroupRow> &groups)
{
    QList<TileRow> shown;
    for (qsizetype index = 0; index < groups.size(); ++index) {
        const IngredGroupRow &group = groups.at(index);
        QStringList chosen;
        for (const ProductIngred &icon : group.selected()) {
            // Joined into text such as "egg:s,milk:l". The tile draws its icons from the group and
            // not from this text, which is there to make the record differ when an icon or a size
            // changes.
            chosen << icon.name + u':' + icon.size.value_or(QString());
        }
        // The groups keep their places while the sheet is open.
        shown.append({.key = QString::number(index), .title = Lang::get(group.name), .value = chosen.join(u',')});
    }
    return shown;
}

QCoro::Task<void> openIngredGroup(QPointer<TileRowsModel> shown, std::shared_ptr<QList<IngredGroupRow>> groups,
                                  int index)
{
    const IngredGroupRow group = groups->at(index);
    const std::optional<QList<ProductIngred>> answer =
        co_await productIngredsItemModal(Lang::get(group.name), group.files, group.selection);
    if (answer) {
        *group.files = *answer;
    }
    // The rows are assigned also when the item sheet was closed without an answer, because its
    // taps have already changed the shared list. The pointer is null when the group sheet is gone.
    if (shown) {
        shown->assign(groupTileRows(*groups));
    }
}

void showGroupRows(ListSheet *sheet, const std::shared_ptr<QList<IngredGroupRow>> &groups)
{
    auto *shown = new TileRowsModel(sheet);
    shown->assign(groupTileRows(*groups));
    // A third of the sheet's column, which is narrower than the window on a wide screen.
    const int third = int(std::min<qreal>(utils::screenWidth(), ListSheet::columnWidth) / 3);
    const QPointer<TileRowsModel> guard(shown);
    // The group is read when a tile is made and not when this is set up, so a row made anew shows
    // the icons chosen since. The row number serves as the position in the groups, which works
    // because their order does not change.
    lists::followRowsInColumn(shown, sheet->rows(), sheet, [guard, groups, third](int index) {
        const IngredGroupRow &group = groups->at(index);
        auto *tile = new DefaultTile({.title = Lang::get(group.name),
                                      .trailing = chosenIconsRow(group.selected(), third),
                                      .trailingWidth = qreal(third),
                                      .onTap = [guard, groups, index] { detached(openIngredGroup(guard, groups, index), guard); }});
        tile->setObjectName(u"ingred-group-"_s + group.name);
        tile->setFixedHeight(int(ingredRowHeight));
        return tile;
    });
    // Takes up the spare height, so that a few rows of fixed height stay at the top.
    sheet->rows()->addStretch(1);
}

// One icon of the item sheet: its three sizes.
QWidget *iconRow(const ProductIngred &icon, QList<IngredCell *> &cells)
{
    auto *row = new QWidget;
    row->setFixedHeight(int(ingredRowHeight));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Equal stretch makes the three cells equally wide. They are added to the caller's list in the
    // same order, so that it can mark them later.
    for (const QString &letter : sizeLetters) {
        auto *cell = new IngredCell(icon, letter, row);
        cell->setFixedHeight(int(ingredRowHeight));
        layout->addWidget(cell, 1);
        cells.append(cell);
    }
    return row;
}

}  // namespace

QCoro::Task<std::optional<QList<ProductIngred>>> productIngredsItemModal(QString title,
                                                                         std::shared_ptr<QList<ProductIngred>> files,
                                                                         int selection)
{
    auto *confirm = confirmButton();
    auto *sheet = new ListSheet(sheetHeader(title, confirm), int(ingredHeaderHeight));
    sheet->setObjectName(u"productIngredsItemModal"_s);
    sheet->setHeaderInColumn(true);
    // One entry for each icon, in the order of the files: the marking and the taps both rely on
    // the same row number in the two lists.
    auto cells = std::make_shared<QList<QList<IngredCell *>>>();
    for (const ProductIngred &icon : std::as_const(*files)) {
        QList<IngredCell *> sizes;
        sheet->rows()->addWidget(iconRow(icon, sizes));
        cells->append(sizes);
    }
    sheet->rows()->addStretch(1);
    const auto mark = [files, cells] {
        for (int row = 0; row < cells->size() && row < files->size(); ++row) {
            for (IngredCell *cell : cells->at(row)) {
                // An icon without a size marks none of its cells; with size "m" only the middle
                // one is marked.
                cell->setMarked(files->at(row).size == cell->letter());
            }
        }
    };
    mark();
    for (int row = 0; row < cells->size(); ++row) {
        for (IngredCell *cell : cells->at(row)) {
            const QString name = files->at(row).name;
            const QString letter = cell->letter();
            QObject::connect(cell, &QAbstractButton::clicked, sheet, [files, name, letter, selection, mark] {
                // The tap works on the shared list, and the limit named in the message is the
                // group's own number.
                if (itemOnTap(*files, name, letter, selection) == IngredTap::overLimit) {
                    showInfoDialog(Lang::getDynamic(u"maximum_any_icons_selected"_s, QString::number(selection)));
                }
                // All cells are marked again after each tap, also one over the limit, so they show
                // the list and not the click.
                mark();
            });
        }
    }
    // The value true only says that the sheet was confirmed; the choice itself is read from the
    // shared list afterwards.
    QObject::connect(confirm, &MyIconButton::clicked, sheet, [sheet] { sheet->answer(true); });
    const int count = int(files->size());
    sheet->setSizeRule([count] { return std::optional<SheetSize>(ingredModalSize(count, utils::safeAreaHeight())); });
    const QVariant answer = co_await ListSheet::open(sheet, ingredModalSize(count, utils::safeAreaHeight()));
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return *files;
}

QCoro::Task<std::optional<QList<ProductIngred>>> productIngredsModal(QList<ProductIngred> chosen)
{
    const auto request = [] { return ProductIngredGroup::requestSvgIngreds(); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // A failed request ends without a further message, while an answer that cannot be read has its
    // own error shown below.
    if (!result.status) {
        co_return std::nullopt;
    }
    Parsed<QList<ProductIngredGroup>> read = dataToProductIngredGroups(result);
    if (!read) {
        const QString note = read.error().message();
        co_await showInfoDialog(note);
        co_return std::nullopt;
    }
    auto groups = std::make_shared<QList<IngredGroupRow>>();
    for (ProductIngredGroup &group : chosenInCatalogue(std::move(read).value(), chosen)) {
        // The icons of each group move into a shared list of their own, which the group's row and
        // its item sheet then both use.
        groups->append({group.name, group.selection, std::make_shared<QList<ProductIngred>>(std::move(group.files))});
    }
    auto *confirm = confirmButton();
    auto *sheet = new ListSheet(sheetHeader(Lang::get(u"ingreds"_s), confirm), int(ingredHeaderHeight));
    sheet->setObjectName(u"productIngredsModal"_s);
    sheet->setHeaderInColumn(true);
    showGroupRows(sheet, groups);
    QObject::connect(confirm, &MyIconButton::clicked, sheet, [sheet] { sheet->answer(true); });
    const int count = int(groups->size());
    sheet->setSizeRule([count] { return std::optional<SheetSize>(ingredModalSize(count, utils::safeAreaHeight())); });
    const QVariant answer = co_await ListSheet::open(sheet, ingredModalSize(count, utils::safeAreaHeight()));
    // Closing drops the changes of all groups along with their lists. The caller's icons came by
    // value and are untouched, so it can keep what it had.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    // The rows are turned back into the group type that chosenIcons takes, with the icons as they
    // stand now.
    QList<ProductIngredGroup> answered;
    for (const IngredGroupRow &group : std::as_const(*groups)) {
        answered.append({group.name, group.selection, *group.files});
    }
    co_return chosenIcons(answered);
}
