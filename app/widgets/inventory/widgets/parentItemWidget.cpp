/*
 * Shows one material line as a row of fixed height and writes what is typed straight into that
 * line. The constructor makes just the parts its options and the line call for, so a null part
 * pointer means the row does not have it. Typing reaches the line through the followNumber
 * callbacks, while eventFilter swaps the texts of the fields as focus comes and goes. placeParts
 * computes the geometry and runs again on a resize or a changed quantity. The static helpers hold
 * the texts, colours and sizes that StockLinesView also uses, so both draw a line alike.
 */
#include "widgets/inventory/widgets/parentItemWidget.h"

#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/numberInput.h"
#include "components/widgets/myText.h"
#include "core/colorContrast.h"
#include "core/metrics.h"
#include "core/numberField.h"
#include "core/theme.h"
#include "core/typedNumber.h"
#include "inventory/models/parentItem.h"
#include "localize/lang.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

const QColor gainColour(0x1D, 0x95, 0x77);
const QColor shortColour(0xED, 0x71, 0x4E);
const QColor unitColour(0xF4, 0x84, 0x1A);

// A missing value gives an empty text rather than a zero amount, which lets the field show its
// hint.
QString lineMoney(std::optional<double> value)
{
    return value ? ExtendedDouble::toMoneyWithCurrency(*value) : QString();
}

}  // namespace

const QString ParentItemWidget::qtyHint = u"тоо хэмжээ"_s;
const QString ParentItemWidget::priceHint = u"price"_s;
const QString ParentItemWidget::sizePromptText = u"Хэмжээ тохируулах"_s;

QString ParentItemWidget::secondValue(const ParentItemModel &item, bool isBalanceLine)
{
    return isBalanceLine ? numberText(item.balance) : lineMoney(item.price);
}

QString ParentItemWidget::qtyForTyping(const ParentItemModel &item)
{
    // A missing quantity and a quantity of 0 are treated alike: the field opens empty.
    return item.qty.value_or(0) == 0 ? QString() : numberText(item.qty);
}

int ParentItemWidget::sizePromptWidth(const QWidget *on)
{
    // A screen 451 wide gives 150; one exactly 450 wide still gives 90.
    return utils::getScreenWidth(on) > 450 ? 150 : 90;
}

NumberFieldValidator *ParentItemWidget::qtyInput(QObject *parent)
{
    return new NumberFieldValidator(typedNumber::Rule::measure(qtyHint), true, parent);
}

NumberFieldValidator *ParentItemWidget::priceInput(QObject *parent)
{
    return new NumberFieldValidator(typedNumber::Rule::money(Lang::get(priceHint)), true, parent);
}

MyTextField *ParentItemWidget::numberField(const QString &hint, const QString &text, bool enabled,
                                           const QValidator *filter, QSize size)
{
    MyTextFieldOptions look;
    look.keyboardType = KeyboardKind::number;
    look.textAlign = Qt::AlignHCenter;
    look.inputFormatter = filter;
    look.enabled = enabled;
    look.contentPadding = QMargins(4, 8, 4, 8);
    look.labelFontSize = 14;
    look.inputBorder.color = Theme::colors().outlineVariant;
    auto *field = new MyTextField(hint, look);
    field->setText(text);
    field->setFixedSize(size);
    field->setAccessibleName(hint);
    return field;
}

QString ParentItemWidget::differenceOf(const ParentItemModel &item)
{
    // Missing figures count as 0. A balance of 5 against a quantity of 3 gives 2 and gets a plus
    // sign; 3 against 5 gives -2, whose minus comes with the number itself.
    const double loss = item.balance.value_or(0) - item.qty.value_or(0);
    return u"("_s + (loss > 0 ? u"+"_s : QString()) + numberText(loss) + u")"_s;
}

std::optional<QColor> ParentItemWidget::differenceColour(const ParentItemModel &item)
{
    // The same subtraction as in differenceOf; the two must stay alike, or the sign and the colour
    // would disagree.
    const double loss = item.balance.value_or(0) - item.qty.value_or(0);
    // The green and the orange-red as they read on the row: deeper on a light theme, lighter on
    // a dark one when the plain hue would not stand out.
    const ColorScheme &colors = Theme::colors();
    if (loss > 0) {
        return readableOn(colors.background, gainColour, colors.isDark ? QColor(0x5F, 0xD3, 0xB0) : QColor(0x12, 0x6B, 0x55));
    }
    if (loss < 0) {
        return readableOn(colors.background, shortColour, colors.isDark ? QColor(0xF6, 0xA6, 0x8C) : QColor(0xB0, 0x42, 0x1E));
    }
    return std::nullopt;
}

QList<MyTextSpan> ParentItemWidget::detailSpans(const ParentItemModel &item)
{
    QList<MyTextSpan> spans;
    // Without a size there is no detail line at all, not even for the colour; the row shows the
    // size prompt instead.
    if (!item.size) {
        return spans;
    }
    // A line measured in units shows its size as a number; with another measure the label of the
    // measure is shown and the number is left out.
    if (item.measure == IMeasureType::unit) {
        spans << MyTextSpan{.text = u"Хэмжээ"_s + u": "_s + numberText(*item.size), .fontSize = 13};
    } else {
        spans << MyTextSpan{.text = u"Хэмжих нэгж"_s + u": "_s, .fontSize = 13}
              << MyTextSpan{.text = measureLabel(item.measure), .color = unitColour, .fontSize = 13,
                            .fontWeight = QFont::Bold};
    }
    // The text begins with a comma because a size or measure run has been added before it by now.
    if (item.color && !item.color->isEmpty()) {
        spans << MyTextSpan{.text = u", Өнгө: "_s + *item.color, .fontSize = 13};
    }
    return spans;
}

ParentItemWidget::ParentItemWidget(ParentItemModel &item, ParentItemOptions options, QWidget *parent)
    : QWidget(parent), m_item(item), m_options(std::move(options)), m_startQty(item.qty.value_or(0)),
      m_name(new MyText(item.name.value_or(QString()), {.fontWeight = QFont::Bold, .maxLines = 2}))
{
    // The item is held by reference, so edits reach the owner's line at once, whereas m_startQty
    // was copied before any edit and stays the quantity the row began with.
    const bool isEdit = !m_options.isReadOnly;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_name->setParent(this);
    if (m_options.isBalanceLine) {
        m_difference = new MyText(QString(), {.fontWeight = QFont::Bold}, this);
        showDifference();
    }
    if (item.size) {
        m_detail = new MyText(detailSpans(item), {.fontSize = 13}, this);
    } else {
        m_sizePrompt = new MyText(sizePromptText, {.fontSize = 13, .textAlign = Qt::AlignHCenter, .maxLines = 2}, this);
        m_sizePrompt->setFixedWidth(sizePromptWidth(this));
    }
    if (m_options.showPrice || m_options.isBalanceLine) {
        // On a balance line this field shows the balance and is disabled, even when the row itself
        // can be edited.
        const bool editable = !m_options.isReadOnly && !m_options.isBalanceLine;
        // Shown as money; the field takes the plain number while it is typed into.
        const QString shown = secondValue(item, m_options.isBalanceLine);
        NumberFieldValidator *price = priceInput(this);
        price->hold(item.price);
        m_price = numberField(priceHint, shown, editable, price, priceSize);
        m_price->setParent(this);
        m_price->installEventFilter(this);
        // A field without a readable number stores 0, so a price that was missing does not become
        // missing again once typed over.
        followNumber(m_price, [this](std::optional<double> value) { m_item.price = value.value_or(0); });
        // Only what is typed: the money text put back when the price loses focus is no number either.
        sayRefusedKeys(price, this, [this](const QString &message) { sayRefused(message); });
    }
    if (m_options.showQty) {
        // Wide enough for its hint, which shows while nothing is counted.
        NumberFieldValidator *qty = qtyInput(this);
        qty->hold(item.qty);
        sayRefusedKeys(qty, this, [this](const QString &message) { sayRefused(message); });
        m_qty = numberField(qtyHint, numberText(item.qty), isEdit, qty, qtySize);
        m_qty->setParent(this);
        m_qty->installEventFilter(this);
        followNumber(m_qty, [this](std::optional<double> value) {
            m_item.qty = value.value_or(0);
            showDifference();
            // The difference's width follows the figure, and the name gives way to it.
            placeParts();
        });
    }
    if (isEdit && m_options.onDelete) {
        m_delete = new MyIconButton({.icon = Icons::trash,
                                     .name = u"Устгах"_s,
                                     .padding = QMargins(10, 10, 10, 10),
                                     .onTap = [this] { m_options.onDelete(m_item); }},
                                    this);
    }
    // Focus moves from the price to the quantity, as the parts read.
    if (m_price && m_qty) {
        setTabOrder(m_price, m_qty);
    }
}

bool ParentItemWidget::numbersTaken() const
{
    // Disabled fields are not asked, since the user could not correct them.
    QList<MyTextField *> asked;
    if (m_qty && m_qty->isEnabled()) {
        asked << m_qty;
    }
    // The money a price shows while it is not typed into is the line's own.
    if (m_price && m_price->isEnabled() && m_price->text() != secondValue(m_item, m_options.isBalanceLine)) {
        asked << m_price;
    }
    // The leading colons call the free function; without them the name would find this method.
    return ::numbersTaken(asked, [this](MyTextField *, const QString &message) { sayRefused(message); });
}

void ParentItemWidget::sayRefused(const QString &message) const
{
    SnackBar::show(window(), message);
}

QSize ParentItemWidget::sizeHint() const
{
    return QSize(360, rowHeight);
}

void ParentItemWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

// Placed by hand, not by layouts: a long sheet makes many rows at once, and the row is fixed in
// height, so the layouts' size negotiation would be spent for nothing. From the right: the delete
// button, the quantity, the price or balance, the size prompt; the name, its difference and the
// detail take what is left, centred in height.
void ParentItemWidget::placeParts()
{
    // The rest works inside the padding: a row 360 by 84 leaves x from 12 to 352 and a height of
    // 68 starting at y 8.
    const QRect inside = rect().marginsRemoved(rowPadding);
    constexpr int gap = partGap;
    // QRect::right() is the last pixel inside, so one is added to get the edge that widths are
    // subtracted from.
    int right = inside.right() + 1;
    // Moves the right edge leftwards past each part and its gap; an absent part takes neither.
    // From 352, a quantity 100 wide lands at x 252 and leaves the edge at 244, then a price 90
    // wide lands at 154 and leaves 146. A part 40 high in the 68 available sits 14 below the top.
    const auto placeRight = [&](QWidget *part, QSize size) {
        if (!part) {
            return;
        }
        right -= size.width();
        part->setGeometry(right, inside.top() + (inside.height() - size.height()) / 2, size.width(), size.height());
        right -= gap;
    };
    placeRight(m_delete, m_delete ? m_delete->sizeHint() : QSize());
    placeRight(m_qty, m_qty ? m_qty->size() : QSize());
    placeRight(m_price, m_price ? m_price->size() : QSize());
    if (m_sizePrompt) {
        placeRight(m_sizePrompt, QSize(m_sizePrompt->width(), m_sizePrompt->heightForWidth(m_sizePrompt->width())));
    }
    // With the edge at 146 and the left at 12, the texts get 134. A very narrow row would go
    // negative, hence the floor of 0.
    const int textWidth = qMax(0, right - inside.left());
    const QSize difference = m_difference ? m_difference->sizeHint() : QSize();
    // The difference is served first and the name gets the rest: of 134, a difference of 50 leaves
    // the name at most 84. The name's height is asked only then, as it depends on the width.
    const int differenceWidth = qMin(textWidth, difference.width());
    const int nameWidth = qMin(m_name->sizeHint().width(), textWidth - differenceWidth);
    const int nameHeight = m_name->heightForWidth(nameWidth);
    const int detailHeight = m_detail ? m_detail->heightForWidth(textWidth) : 0;
    // Name and detail are centred as one block. Together 48 high in 68, they start 10 below the
    // inner top; a block taller than the space starts at the top.
    const int top = inside.top() + qMax(0, (inside.height() - nameHeight - detailHeight) / 2);
    m_name->setGeometry(inside.left(), top, nameWidth, nameHeight);
    if (m_difference) {
        m_difference->setGeometry(inside.left() + nameWidth, top, differenceWidth, difference.height());
    }
    if (m_detail) {
        m_detail->setGeometry(inside.left(), top + nameHeight, textWidth, detailHeight);
    }
}

void ParentItemWidget::showDifference()
{
    if (!m_difference) {
        return;
    }
    // Text and colour are set together, since a typed quantity can turn a gain into a shortage.
    m_difference->setText(differenceOf(m_item));
    m_difference->setColor(differenceColour(m_item));
}

bool ParentItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    if ((in || out) && watched == m_qty) {
        // On focus a zero is cleared, so typing need not begin by deleting it. On leaving, the
        // text is written again from the line, which also brings the cleared zero back.
        if (in && numberReader(m_qty)->reading(m_qty->text()).value.value_or(0) == 0) {
            m_qty->clear();
        }
        if (out) {
            m_qty->setText(numberText(m_item.qty));
        }
        if (in) {
            // Puts the cursor after the last digit without selecting the text.
            m_qty->end(false);
        }
        if (m_options.onQtyFocusChange) {
            // Called after the text has been settled, with the quantity from when the row was
            // made, not the one typed since.
            m_options.onQtyFocusChange(in, m_startQty);
        }
    } else if ((in || out) && watched == m_price && !m_options.isBalanceLine) {
        // Typing works on the plain number and the resting field shows money. A balance line is
        // kept out because its field holds the balance, which this would overwrite with the price.
        m_price->setText(in ? numberText(m_item.price) : lineMoney(m_item.price));
        if (in) {
            m_price->end(false);
        }
    }
    // The event is passed on, so the field still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void ParentItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the row cancels the tap.
    if (rect().contains(event->position().toPoint()) && m_options.onTap) {
        m_options.onTap();
    }
    QWidget::mouseReleaseEvent(event);
}

void ParentItemWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::colors().background);
    // The background stops 2 px short at top and bottom, which leaves a 4 px gap between rows
    // stacked without spacing.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, -2), 10, 10);
}
