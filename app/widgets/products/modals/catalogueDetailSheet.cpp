/*
 * Draws a record's detail sheet from callbacks and turns taps on its tiles into edits of the
 * record. The sheet knows no record: `setContent` hands it functions for the title, the tiles and
 * whether saving is possible, and `redraw` calls them again. `DetailEdits` wraps a field in a tap
 * handler; the tap asks for a value, the answer comes back as a closure that writes it, and
 * `runEdit` runs that closure and redraws only while the sheet still exists. Save and delete taps
 * leave as signals.
 */
#include "widgets/products/modals/catalogueDetailSheet.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/textFieldModal.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "core/detached.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "widgets/common/catalogue/catalogueCardSheet.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int detailHeaderHeight = 64;
constexpr int tileGap = 8;

// The kit's red is too dark to read on the dark theme's background.
QColor deleteColor()
{
    // `lighter(160)` makes the colour 60% brighter. The scheme is read when the header is built,
    // so an open sheet keeps the colour it started with.
    const ColorScheme &colors = Theme::colors();
    return colors.isDark ? colors.error.lighter(160) : colors.error;
}

// Writes nothing itself. It returns a closure that holds the field's address and the new text, or
// an empty one when the text sheet was dismissed, and leaves it to `runEdit` to decide whether the
// field may still be written.
QCoro::Task<DetailEdits::Write> askText(QString *field, QString titleKey)
{
    const TextFieldModalOptions options{.text = *field, .keyboardType = KeyboardKind::text};
    const QString hint = Lang::get(u"naming"_s);
    const QString title = Lang::get(titleKey);
    const std::optional<QString> text = co_await textFieldModal(hint, title, options);
    if (!text) {
        co_return {};
    }
    co_return [field, value = *text] { *field = value; };
}

QCoro::Task<DetailEdits::Write> askWhole(int *field, QString titleKey)
{
    const TextFieldModalOptions options{.text = QString::number(*field), .keyboardType = KeyboardKind::number};
    const QString hint = Lang::get(u"des_number"_s);
    const QString title = Lang::get(titleKey);
    const std::optional<typedNumber::Reading> typed =
        co_await numberFieldModal(hint, title, typedNumber::Rule::count(title), options);
    // A dismissed sheet and a reading without a number both give an empty write, so the field
    // keeps its value.
    if (!typed || !typed->value) {
        co_return {};
    }
    co_return [field, number = int(*typed->value)] { *field = number; };
}

// An emptied field is no limit.
QCoro::Task<DetailEdits::Write> askLimit(std::optional<int> *field, QString titleKey)
{
    // Three outcomes from a limit of 5, shown as "5": dismissed keeps 5, emptied stores no limit,
    // and typing 12 stores 12. `allowEmpty` is what lets the second one through.
    const TextFieldModalOptions options{.text = *field ? QString::number(**field) : QString(),
                                        .keyboardType = KeyboardKind::number,
                                        .allowEmpty = true};
    const QString hint = Lang::get(u"unlimited"_s);
    const QString title = Lang::get(titleKey);
    const std::optional<typedNumber::Reading> typed =
        co_await numberFieldModal(hint, title, typedNumber::Rule::count(title), options);
    if (!typed) {
        co_return {};
    }
    // Unlike in `askWhole`, a reading without a number is an answer here and has to produce a
    // write.
    if (!typed->value) {
        co_return [field] { *field = std::nullopt; };
    }
    co_return [field, number = int(*typed->value)] { *field = number; };
}

// Both parameters are taken by value: `redraw` deletes the tile whose tap handler holds the
// original closure, so the coroutine needs its own copies.
QCoro::Task<void> runEdit(QPointer<CatalogueDetailSheet> sheet, std::function<QCoro::Task<DetailEdits::Write>()> edit)
{
    const DetailEdits::Write write = co_await edit();
    // Checked after the wait and before the write, because the field belongs to a record that is
    // only promised to live as long as the sheet.
    if (!sheet || !write) {
        co_return;
    }
    write();
    sheet->redraw();
}

}  // namespace

// Static because it runs as an argument of the base constructor, before the sheet exists; `sheet`
// may be stored here but not used.
QWidget *CatalogueDetailSheet::makeHeader(bool stored, CatalogueDetailSheet *sheet)
{
    // The button only keeps the pointer: it is tapped once the sheet stands.
    MyIconButton *remove = stored ? new MyIconButton({.icon = Icons::trashFilled,
                                                      .name = Lang::get(u"delete"_s),
                                                      .iconColor = deleteColor(),
                                                      .onTap = [sheet] { Q_EMIT sheet->deleteTapped(); }})
                                  : nullptr;
    return new ModalAppBar(QString(), {.leading = headerSlot(remove), .trailing = headerSlot()});
}

// `makeHeader` cannot set members, so the delete button is found again by its type in the finished
// header; a new record has none and `m_delete` becomes null. Another `MyIconButton` added to the
// header would make this lookup ambiguous.
CatalogueDetailSheet::CatalogueDetailSheet(bool stored, QWidget *parent)
    : ListSheet(makeHeader(stored, this), detailHeaderHeight, parent),
      m_tiles(new QWidget),
      m_save(new NextButton([this] { Q_EMIT saveTapped(); }, Lang::get(u"save"_s).toUpper())),
      m_delete(header()->findChild<MyIconButton *>())
{
    setCentredColumn(true);
    // The delete button stands above the tiles.
    setHeaderInColumn(true);
    auto *tiles = new QVBoxLayout(m_tiles);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(tileGap);
    rows()->addWidget(m_tiles);
    rows()->addSpacing(16);
    rows()->addWidget(m_save);
}

// Has to come before any other redraw: calling the empty functions of a default `Content` would
// throw.
void CatalogueDetailSheet::setContent(Content content)
{
    m_content = std::move(content);
    redraw();
}

void CatalogueDetailSheet::redraw()
{
    static_cast<ModalAppBar *>(header())->setTitle(m_content.title());
    QLayout *layout = m_tiles->layout();
    // `takeAt` hands over the layout item, and deleting an item does not delete its widget, so
    // both are deleted here.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (QWidget *tile : m_content.tiles()) {
        layout->addWidget(tile);
    }
    // Set again at each redraw, so an edit that changes what `canSave` reports also switches the
    // button.
    m_save->setActive(m_content.canSave());
}

// The value is text fixed when the tile is built; a changed field shows only once its tile is
// built again.
QWidget *detailTile(QChar icon, const QString &title, const QString &value, std::function<void()> onTap)
{
    return new DefaultTile({.leadingType = LeadingType::icon,
                            .icon = icon,
                            .title = title,
                            .trailing = new TileTrailingText(value),
                            .trailingWidth = 240,
                            .onTap = std::move(onTap)});
}

// The reference becomes a pointer kept in the handler, so the record must stay in place for as
// long as the tiles can be tapped.
std::function<void()> DetailEdits::text(QString &field, const QString &titleKey) const
{
    return run([field = &field, titleKey] { return askText(field, titleKey); });
}

std::function<void()> DetailEdits::whole(int &field, const QString &titleKey) const
{
    return run([field = &field, titleKey] { return askWhole(field, titleKey); });
}

std::function<void()> DetailEdits::limit(std::optional<int> &field, const QString &titleKey) const
{
    return run([field = &field, titleKey] { return askLimit(field, titleKey); });
}

std::function<void()> DetailEdits::run(std::function<QCoro::Task<Write>()> edit) const
{
    // The guarded pointer is tested at the tap, and `runEdit` tests its own copy again after the
    // wait.
    return [sheet = m_sheet, edit = std::move(edit)] {
        if (sheet) {
            detached(runEdit(sheet, edit), sheet.data());
        }
    };
}
