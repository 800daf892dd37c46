/*
 * Runs the two return dialogs on one shared card and turns what the user chose into a plain struct
 * for the caller. A subclass constructor lays out its own widgets and then calls
 * addFieldsAndButtons(); the return button starts confirm(), which checks the code, awaits the
 * subclass's answer() and pops the navigator with the resulting QVariant. The show functions wait
 * for that pop and unpack the value, so the shape built in answer() and the shape read there must
 * change together. In the bulk dialog the line id ties m_localItems, m_quantities and m_rowWidgets
 * to one another.
 */
#include "widgets/manager/sales/memberSaleItemReturnDialog.h"

#include "components/buttons/dialogButton.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/widgets/myText.h"
#include "core/clock.h"
#include "core/inputMasks.h"
#include "core/navigator.h"
#include "core/returnCode.h"
#include "core/theme.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "widgets/manager/sales/saleReturns.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int returnCardWidth = 350;
constexpr int returnCardRadius = 16;
constexpr int swipeActionWidth = 80;
constexpr int swipeOpenPast = 40;
constexpr qreal swipeFlingSpeed = 500;
constexpr int stepTextWidth = 48;

// `box` goes into the dialog's layout, while `field` is kept for reading the text later. The field
// is a child of the box, so both are deleted together.
struct ReturnField {
    QWidget *box;
    MyTextField *field;
};

// A caption over a field with a clear button; `hintKey` empty: the caption's key.
ReturnField returnDialogField(const QString &labelKey, const QString &hintKey, const QString &name, KeyboardKind keyboard,
                        bool secure, TextInputAction action)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *caption = new MyText(Lang::get(labelKey), {.fontWeight = QFont::Medium, .fontSize = 13, .lineHeight = 20});
    // Digits only for the numeric fields: the desktop has no numeric keyboard to hold them.
    static const MaskValidator codeDigits(u"########"_s);
    // The mask is a static object because the field is given a pointer to it; a local one would be
    // gone when this function returns.
    auto *field = new MyTextField(Lang::get(hintKey.isEmpty() ? labelKey : hintKey),
                                  {.action = action,
                                   .contentPadding = QMargins(16, 12, 16, 12),
                                   .inputFormatter = secure ? &codeDigits : nullptr,
                                   .keyboardType = keyboard,
                                   .secureTxt = secure});
    field->setObjectName(name);
    // Screen readers get the caption's text even where the hint differs, as for the quantity,
    // whose hint has its own key.
    field->setAccessibleName(Lang::get(labelKey));
    // The focus goes back to the field after clearing, so typing can go on at once.
    field->setClearButton([field] {
        return new MyIconButton({.icon = Icons::clear,
                                 .name = Lang::get(u"clear"_s),
                                 .iconSize = 20,
                                 .padding = QMargins(12, 12, 12, 12),
                                 .onTap = [field] {
                                     field->clear();
                                     field->setFocus();
                                 }});
    });
    column->addWidget(caption);
    column->addWidget(field);
    return {box, field};
}

// Equal stretch shares the width evenly: 350 less the margins of 20 + 20 and the 16 between the
// buttons leaves 294, or 147 for each. The row and its buttons have no parent until addLayout()
// puts the row into the dialog's column.
QHBoxLayout *returnButtonRow(DialogButton *close, DialogButton *confirm)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(16);
    row->addWidget(close, 1);
    row->addWidget(confirm, 1);
    return row;
}

// Fills just the rounded shape and leaves the corners outside it unpainted. The colour is read
// from the theme on each paint, not kept.
void paintReturnCard(QWidget *card)
{
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    surface.addRoundedRect(QRectF(card->rect()), returnCardRadius, returnCardRadius);
    painter.fillPath(surface, Theme::colors().onBackground);
}

// The height comes from the layout and its width is ignored. Without a layout the QSize is invalid
// and the height is -1, so the layout has to be installed before a size is asked for.
QSize returnCardSize(const QWidget *card)
{
    const QSize content = card->layout() ? card->layout()->sizeHint() : QSize();
    return {returnCardWidth, content.height()};
}

// Why a code was not taken: wrong, none set on this device, or a wait after wrong codes.
QString refusalText(const returnCode::Verdict &verdict)
{
    // There is no default label, so a compiler that checks enum switches can point out a new kind
    // without a text. `accepted` is listed to complete the switch; confirm() rules it out before
    // asking for a text.
    switch (verdict.kind) {
    case returnCode::Verdict::Kind::notConfigured: return Lang::get(u"return_code_not_set"_s);
    case returnCode::Verdict::Kind::wait: return Lang::get(u"return_code_wait"_s).arg(verdict.waitSeconds);
    case returnCode::Verdict::Kind::accepted:
    case returnCode::Verdict::Kind::wrong: break;
    }
    return Lang::get(u"verification_code_incorrect"_s);
}

// Closes the dialog `card` is shown in with `answer`.
void closeReturnDialog(QWidget *card, const QVariant &value)
{
    // pop() isn't told which dialog to close, so a card that is no longer visible must not call
    // it: it could close another one in its place.
    if (Navigator *navigator = Navigator::root(); navigator && card->isVisible()) {
        navigator->pop(value);
    }
}

}  // namespace

// Creates no widgets. Until the subclass constructor calls addFieldsAndButtons(), the note, the
// code field and both buttons are null.
ReturnDialogCard::ReturnDialogCard(QString codeHash, QWidget *parent) : QWidget(parent), m_codeHash(std::move(codeHash))
{
}

// Both subclasses pass the layout already installed on the dialog, so the widgets added here
// become the dialog's children and are deleted with it.
void ReturnDialogCard::addFieldsAndButtons(QVBoxLayout *column, const std::function<void()> &onClose)
{
    const ReturnField note = returnDialogField(u"note"_s, QString(), u"returnDialogDescriptionInput"_s,
                                               KeyboardKind::text, false, TextInputAction::next);
    m_note = note.field;
    const ReturnField pin = returnDialogField(u"secret_code"_s, QString(), u"returnDialogPinInput"_s,
                                              KeyboardKind::number, true, TextInputAction::done);
    m_pin = pin.field;
    column->addWidget(note.box);
    column->addWidget(pin.box);
    // The lambda holds its own copy of `onClose`, since the reference doesn't last until the tap.
    // An empty function is allowed, and the bulk dialog passes one. The invalid QVariant popped
    // here is what the show functions read as no answer.
    m_close = new DialogButton(
        [this, onClose] {
            if (onClose) {
                onClose();
            }
            closeReturnDialog(this, QVariant());
        },
        Lang::get(u"close"_s));
    m_return = new DialogButton([this] { detached(confirm(), this); }, Lang::get(u"return"_s),
                                {.backgroundColor = Theme::colors().error, .fontColor = Qt::white});
    m_return->setObjectName(u"returnDialogConfirm"_s);
    column->addLayout(returnButtonRow(m_close, m_return));
}

void ReturnDialogCard::paintEvent(QPaintEvent *)
{
    paintReturnCard(this);
}

// A wrong code is refused inside the dialog, and so is what the dialog itself refuses. After a
// few wrong codes the next must wait, however often the dialog is opened again.
QCoro::Task<void> ReturnDialogCard::confirm()
{
    // The dialog can be deleted while answer() waits on a message. The guard then turns null, and
    // it is tested before `this` is used again.
    const QPointer<ReturnDialogCard> self(this);
    const returnCode::Verdict verdict = returnCode::attempt(m_pin->text(), m_codeHash, Clock::now());
    // The code comes before the subclass's own check: with a wrong code and too high a quantity,
    // the message is about the code. Nothing of the dialog is touched after this await.
    if (verdict.kind != returnCode::Verdict::Kind::accepted) {
        co_await showInfoDialog(refusalText(verdict));
        co_return;
    }
    const std::optional<QVariant> value = co_await answer();
    if (self && value) {
        closeReturnDialog(this, *value);
    }
}

// The quantity starts at 1 even when nothing is left on the line; answer() refuses it then. The
// close button empties the quantity before the dialog is popped.
MemberSaleItemReturnDialog::MemberSaleItemReturnDialog(QString itemName, int maxQty, QString codeHash, QWidget *parent)
    : ReturnDialogCard(std::move(codeHash), parent), m_maxQty(maxQty)
{
    setObjectName(u"memberSaleItemReturnDialog"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(12);
    auto *title = new MyText(itemName, {.fontWeight = QFont::Bold, .textAlign = Qt::AlignHCenter, .maxLines = 3});
    column->addWidget(title);
    const ReturnField qty = returnDialogField(u"qty"_s, u"the_number_to_return"_s, u"returnDialogQtyInput"_s,
                                              KeyboardKind::number, false, TextInputAction::next);
    m_qty = qty.field;
    m_qty->setText(u"1"_s);
    column->addWidget(qty.box);
    addFieldsAndButtons(column, [this] { m_qty->clear(); });
}

QSize MemberSaleItemReturnDialog::sizeHint() const
{
    return returnCardSize(this);
}

// A whole number from 1 to what is left of the line.
QCoro::Task<std::optional<QVariant>> MemberSaleItemReturnDialog::answer()
{
    // With 3 left, "2" is taken, while "4" brings up the bounds message with 3 filled in. With 0
    // left no number can fit, so the message says there is nothing to return. Either refusal ends
    // in nullopt, which leaves the dialog open with its fields as typed.
    const typedNumber::Rule rule = typedNumber::Rule::count(Lang::get(u"qty"_s)).positive().upTo(m_maxQty);
    const std::optional<double> typed = typedNumber::read(m_qty->text(), rule).value;
    if (!typed) {
        // Built before the await: GCC 12 mishandles a conditional inside a co_await expression.
        const QString refusal =
            m_maxQty < 1 ? Lang::get(u"nothing_to_return"_s) : Lang::get(u"return_qty_bounds"_s).arg(m_maxQty);
        co_await showInfoDialog(refusal);
        co_return std::nullopt;
    }
    // Quantity first, note second: showItemReturnDialog() reads them by position.
    const QVariant value(QVariantList{int(*typed), noteField()->text()});
    co_return value;
}

// The items need distinct ids. Two lines with the same id would share one quantity, and
// m_rowWidgets would keep just the later row.
MemberSaleItemsBulkReturnDialog::MemberSaleItemsBulkReturnDialog(QList<MemberSaleItem> items, QString codeHash,
                                                                 QWidget *parent)
    : ReturnDialogCard(std::move(codeHash), parent), m_localItems(std::move(items))
{
    setObjectName(u"memberSaleItemsBulkReturnDialog"_s);
    // Must run before makeRow(), which reads the chosen quantity for its label. A line with 5
    // returnable units starts as "5 / 5"; without this step it would start as "0 / 5".
    for (const MemberSaleItem &item : std::as_const(m_localItems)) {
        m_quantities.insert(item.id, saleReturns::returnableQty(item));
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(12);
    column->addWidget(new MyText(Lang::get(u"return_items"_s),
                                 {.fontWeight = QFont::Bold, .textAlign = Qt::AlignHCenter, .maxLines = 2}));
    auto *list = new QWidget;
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    for (const MemberSaleItem &item : std::as_const(m_localItems)) {
        QWidget *row = makeRow(item);
        m_rowWidgets.insert(item.id, row);
        m_rows->addWidget(row);
    }
    // Takes the spare height, so the rows stay together at the top when the area is taller than
    // they are, for example after a removal.
    m_rows->addStretch(1);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(u"returnItemsList"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(list);
    m_scroll->viewport()->setAutoFillBackground(false);
    // setWidget() turns this property on for the widget it takes, so it must be turned off
    // afterwards; otherwise the list would paint its own background over the card.
    list->setAutoFillBackground(false);
    // The list is the one item with a stretch, so extra height goes to it and not to the fields or
    // buttons.
    column->addWidget(m_scroll, 1);
    addFieldsAndButtons(column, {});
}

// The lambdas keep a copy of the id, because `item` is a reference into a list that removeRow()
// changes. The object names "minus", "qty" and "plus" repeat in each row, so a lookup has to start
// at one row's widget, not at the dialog.
QWidget *MemberSaleItemsBulkReturnDialog::makeRow(const MemberSaleItem &item)
{
    const QString id = item.id;
    const int max = saleReturns::returnableQty(item);
    auto *stepper = new QWidget;
    auto *steps = new QHBoxLayout(stepper);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(0);
    auto *minus = new MyIconButton({.icon = Icons::minus,
                                    .name = Lang::get(u"minus"_s),
                                    .iconColor = Qt::white,
                                    .iconSize = 22,
                                    .padding = QMargins(3, 3, 3, 3),
                                    .onTap = [this, id] { step(id, -1); },
                                    .backgroundColor = Theme::colors().error,
                                    .borderRadius = 14});
    minus->setObjectName(u"minus"_s);
    minus->setFixedSize(28, 28);
    auto *qty = new MyText(QString::number(m_quantities.value(id)) + u" / "_s + QString::number(max),
                           {.fontWeight = QFont::Bold, .fontSize = 14, .textAlign = Qt::AlignHCenter, .maxLines = 1});
    qty->setObjectName(u"qty"_s);
    qty->setMinimumWidth(stepTextWidth);
    auto *plus = new MyIconButton({.icon = Icons::plus,
                                   .name = Lang::get(u"add"_s),
                                   .iconSize = 20,
                                   .padding = QMargins(8, 8, 8, 8),
                                   .onTap = [this, id] { step(id, 1); }});
    plus->setObjectName(u"plus"_s);
    steps->addWidget(minus);
    steps->addWidget(qty);
    steps->addWidget(plus);
    // The tile's width is the card's 350 less the column's side margins of 20 + 20, so 310; a
    // change to those margins must be made here too.
    auto *tile = new DefaultTile({.title = item.itemName,
                                  .titleWeight = QFont::DemiBold,
                                  .trailing = stepper,
                                  .trailingWidth = qreal(stepper->sizeHint().width()),
                                  .padding = QMargins(4, 6, 0, 6),
                                  .width = returnCardWidth - 40,
                                  .showDivider = true,
                                  .context = this});
    SlidableDeleteOptions options;
    options.actionWidth = swipeActionWidth;
    options.openPast = swipeOpenPast;
    options.flingSpeed = swipeFlingSpeed;
    options.ask = false;
    auto *row = new SlidableDeleteTile(tile, [this, id] { removeRow(id); }, options);
    row->setObjectName(id);
    return row;
}

// Goes through m_localItems because the hashes keep no order.
QStringList MemberSaleItemsBulkReturnDialog::rowIds() const
{
    QStringList ids;
    for (const MemberSaleItem &item : m_localItems) {
        ids.append(item.id);
    }
    return ids;
}

// Null for an id that was removed or was not among the items: value() then gives a null pointer,
// and qobject_cast passes it on.
SlidableDeleteTile *MemberSaleItemsBulkReturnDialog::row(const QString &id) const
{
    return qobject_cast<SlidableDeleteTile *>(m_rowWidgets.value(id));
}

MyIconButton *MemberSaleItemsBulkReturnDialog::minusButton(const QString &id) const
{
    QWidget *row = m_rowWidgets.value(id);
    return row ? row->findChild<MyIconButton *>(u"minus"_s) : nullptr;
}

MyIconButton *MemberSaleItemsBulkReturnDialog::plusButton(const QString &id) const
{
    QWidget *row = m_rowWidgets.value(id);
    return row ? row->findChild<MyIconButton *>(u"plus"_s) : nullptr;
}

// Null once the row is gone, which step() tests before it writes the label.
MyText *MemberSaleItemsBulkReturnDialog::qtyText(const QString &id) const
{
    QWidget *row = m_rowWidgets.value(id);
    return row ? row->findChild<MyText *>(u"qty"_s) : nullptr;
}

// Between 1 and what is left; a line with nothing left stays at 0.
void MemberSaleItemsBulkReturnDialog::step(const QString &id, int by)
{
    const auto item = std::find_if(m_localItems.cbegin(), m_localItems.cend(),
                                   [&id](const MemberSaleItem &line) { return line.id == id; });
    if (item == m_localItems.cend()) {
        return;
    }
    // With 3 left and 3 chosen, plus changes nothing, and minus goes to 2 and then to 1, where it
    // stops. The label is rewritten from the stored number whether or not it changed.
    const int max = saleReturns::returnableQty(*item);
    const int chosen = m_quantities.value(id, 0);
    if ((by < 0 && chosen > 1) || (by > 0 && chosen < max)) {
        m_quantities[id] = chosen + by;
    }
    if (MyText *qty = qtyText(id)) {
        qty->setText(QString::number(m_quantities.value(id, 0)) + u" / "_s + QString::number(max));
    }
}

// Takes the line out of the list, the quantities and the row table, so answer() no longer includes
// it. Hiding the row lets the layout close the gap at once, ahead of the deletion.
void MemberSaleItemsBulkReturnDialog::removeRow(const QString &id)
{
    m_localItems.removeIf([&id](const MemberSaleItem &line) { return line.id == id; });
    m_quantities.remove(id);
    if (QWidget *row = m_rowWidgets.take(id)) {
        row->hide();
        row->deleteLater();  // its own action is still running
    }
}

QSize MemberSaleItemsBulkReturnDialog::sizeHint() const
{
    QSize size = returnCardSize(this);
    // The list takes at most 40 % of the window's height.
    const int windowHeight = window() ? window()->height() : 800;
    const int listWant = m_rows->sizeHint().height();
    const int listHeight = std::min(listWant, int(windowHeight * 0.4));
    // The layout's hint counts the scroll area at its own hint, so that part is swapped for the
    // list's height. In a window 1000 high, rows that want 500 get min(500, 400) = 400; if the
    // layout asks for 450, of which 190 is the scroll area, the result is 450 - 190 + 400 = 660.
    size.setHeight(size.height() - m_scroll->sizeHint().height() + listHeight);
    return size;
}

QCoro::Task<std::optional<QVariant>> MemberSaleItemsBulkReturnDialog::answer()
{
    // Lines standing at 0 are included and removed lines are absent. The steppers have already
    // kept the numbers within bounds, so nothing is refused or awaited here.
    QVariantMap quantities;
    for (auto it = m_quantities.cbegin(); it != m_quantities.cend(); ++it) {
        quantities.insert(it.key(), it.value());
    }
    const QVariant value(QVariantMap{{u"quantities"_s, quantities}, {u"note"_s, noteField()->text()}});
    co_return value;
}

// The parameters are taken by value because the coroutine stays suspended while the dialog is
// open, and references to the caller's strings might not last that long.
QCoro::Task<std::optional<ItemReturnAnswer>> showItemReturnDialog(QString itemName, int maxQty, QString codeHash)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    const DialogOptions options{.margins = QMargins(16, 24, 16, 24)};
    auto *dialog = new MemberSaleItemReturnDialog(std::move(itemName), maxQty, std::move(codeHash));
    const QVariant result = co_await navigator->pushDialog(dialog, options);
    const QVariantList values = result.toList();
    // The invalid value from the close button fails the type test. The size test guards the two
    // at() calls below, which need both entries.
    if (result.typeId() != QMetaType::QVariantList || values.size() != 2) {
        co_return std::nullopt;
    }
    co_return ItemReturnAnswer{values.at(0).toInt(), values.at(1).toString()};
}

QCoro::Task<std::optional<BulkReturnAnswer>> showBulkReturnDialog(QList<MemberSaleItem> items, QString codeHash)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    const DialogOptions options{.margins = QMargins(16, 24, 16, 24)};
    auto *dialog = new MemberSaleItemsBulkReturnDialog(std::move(items), std::move(codeHash));
    const QVariant result = co_await navigator->pushDialog(dialog, options);
    // A map without any quantities passes this test, so removing all rows and confirming gives an
    // answer with an empty hash, unlike closing, which gives none.
    if (result.typeId() != QMetaType::QVariantMap) {
        co_return std::nullopt;
    }
    const QVariantMap map = result.toMap();
    BulkReturnAnswer answer;
    const QVariantMap quantities = map.value(u"quantities"_s).toMap();
    // The keys must match those written by the bulk answer(): a misspelt one would give an empty
    // map or note without any error.
    for (auto it = quantities.cbegin(); it != quantities.cend(); ++it) {
        answer.quantities.insert(it.key(), it.value().toInt());
    }
    answer.note = map.value(u"note"_s).toString();
    co_return answer;
}
