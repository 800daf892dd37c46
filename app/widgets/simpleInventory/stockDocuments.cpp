/*
 * Feeds stock documents to a list and draws each as a card. The model hands out the whole document
 * under one role, and the delegate reads it back to measure, paint and hit-test. These three steps
 * share the same constants and boxes, so a change to the layout has to reach all of them. The
 * options belong to the delegate, so one delegate draws one kind of document.
 */
#include "widgets/simpleInventory/stockDocuments.h"

#include "components/icons/icons.h"
#include "components/lists/stockLists.h"
#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal cardMargin = 8;
constexpr qreal cardPadding = 16;
constexpr qreal cardTitleHeight = 48;
constexpr qreal countStatusHeight = 24;
constexpr qreal documentLineHeight = 44;
constexpr qreal lineIconSide = 28;
constexpr qreal cardActionSide = 44;
const QColor deleteColor(0xD1, 0x06, 0x06);
const QColor pendingColor(0xF4, 0x84, 0x1A);
const QColor finishedColor(0x00, 0x39, 0x4D);
// The dark teal vanishes on the dark theme's cards: a light teal there.
const QColor finishedOnDark(0x7F, 0xC8, 0xDC);

// Returns a copy; an index without data gives a default document rather than an error.
SimpleInventoryHeader documentAt(const QModelIndex &index)
{
    return index.data(DocumentsModel::DocumentRole).value<SimpleInventoryHeader>();
}

// 8 at each side but 4 above and below, so two touching cards show a gap of 8.
QRectF cardBox(const QRectF &card)
{
    return card.adjusted(cardMargin, cardMargin / 2, -cardMargin, -cardMargin / 2);
}

// The delete icon at the title's end, the edit icon before it.
QRectF actionBox(const QRectF &card, int fromEnd)
{
    // For a card from 0 to 400 the box ends at 392: place 1 spans 348 to 392, place 2 spans 304 to
    // 348, both 2 below the box's top.
    const QRectF box = cardBox(card);
    return {box.right() - fromEnd * cardActionSide, box.top() + (cardTitleHeight - cardActionSide) / 2, cardActionSide, cardActionSide};
}

}  // namespace

QHash<int, QByteArray> DocumentsModel::roleNames() const
{
    return {{DocumentRole, "document"}};
}

QVariant DocumentsModel::value(const SimpleInventoryHeader &document, int role) const
{
    if (role == DocumentRole) {
        return QVariant::fromValue(document);
    }
    if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole) {
        // A document without a date is announced by its id, so the text still tells it apart.
        QStringList parts{document.date ? ExtendedDateTime::toyyyyMMddHHmmss(*document.date) : document.id};
        for (const SimpleInventoryHeaderItem &line : document.items) {
            parts << line.productName;
        }
        return parts.join(u", "_s);
    }
    return {};
}

// The height passed here does not matter, as sizeHint() takes only the width from cardSize() and
// works out its own height.
DocumentCard::DocumentCard(const DocumentCardOptions &options) : CardDelegate(QSize(1, 1)), m_options(options) {}

// The height grows with the document's lines, so rows differ. A count with 3 lines takes 8 + 48 +
// 24 + 132 + 8 = 220; 8 of that is the outer margin and 8 is left free under the last line.
QSize DocumentCard::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const qsizetype lines = documentAt(index).items.size();
    const qreal height = cardMargin + cardTitleHeight + (m_options.isCount ? countStatusHeight : 0) + lines * documentLineHeight + cardMargin;
    return {cardSize().width(), int(height)};
}

QString DocumentCard::title(const SimpleInventoryHeader &document, bool isMovement)
{
    // A missing branch name leaves its side of the arrow empty; a document without a date gets an
    // empty title.
    if (isMovement) {
        return document.fromBranchName.value_or(QString()) + u" → "_s + document.toBranchName.value_or(QString());
    }
    return document.date ? ExtendedDateTime::toyyyyMMddHHmmss(*document.date) : QString();
}

// A count shows both quantities and ignores showPrice. Otherwise a price is added only when above
// 0, so lines that carry no price show the quantity alone.
QString DocumentCard::lineText(const SimpleInventoryHeaderItem &line, bool isCount, bool showPrice)
{
    if (isCount) {
        return ExtendedDouble::toMoney(line.systemQty) + u" → "_s + ExtendedDouble::toMoney(line.countedQty);
    }
    QString text = ExtendedDouble::toMoney(line.qty);
    if (showPrice && line.price > 0) {
        text += u" · "_s + ExtendedDouble::toMoneyWithCurrency(line.price);
    }
    return text;
}

// The kind and the right decide, whatever the document holds: counts are never offered for
// editing.
bool DocumentCard::offersEdit(const SimpleInventoryHeader &) const
{
    return m_options.canEdit && !m_options.isCount;
}

// Being finalized blocks deletion for counts only; other kinds depend on the right alone.
bool DocumentCard::offersDelete(const SimpleInventoryHeader &document) const
{
    return m_options.canDelete && !(m_options.isCount && document.isFinalized);
}

void DocumentCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    const SimpleInventoryHeader document = documentAt(index);
    const ColorScheme &colors = Theme::colors();
    const QRectF box = cardBox(card);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.onBackground);
    painter.drawRoundedRect(box, 8, 8);

    const bool edit = offersEdit(document);
    const bool remove = offersDelete(document);
    if (remove) {
        Icons::paint(painter, actionBox(card, 1), Icons::trash, 22, deleteColor);
    }
    if (edit) {
        // Without a delete icon the pencil moves to the end place. partAt() makes the same choice,
        // so a tap lands on the icon that is seen.
        Icons::paint(painter, actionBox(card, remove ? 2 : 1), Icons::pencil, 22, colors.outline);
    }
    // Two icons take 88 from the title's width, so a long title is cut before it reaches them.
    const qreal actionsWidth = (int(edit) + int(remove)) * cardActionSide;
    const QRectF titleBox(box.left() + cardPadding, box.top(), box.width() - 2 * cardPadding - actionsWidth, cardTitleHeight);
    painter.setPen(colors.outline);
    // The font must be set before the text is cut, since the painter's metrics follow its current
    // font. The title is capitalised first because capitals are wider.
    painter.setFont(appFont(14, QFont::Bold));
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(title(document, m_options.isMovement).toUpper(), Qt::ElideRight,
                                                      int(titleBox.width())));
    // From here `top` marks where the next row starts; the status row moves it down only for
    // counts.
    qreal top = box.top() + cardTitleHeight;
    if (m_options.isCount) {
        painter.setPen(document.isFinalized ? (colors.isDark ? finishedOnDark : finishedColor) : pendingColor);
        painter.setFont(appFont(14, QFont::Medium));
        painter.drawText(QRectF(box.left() + cardPadding, top, box.width() - 2 * cardPadding, countStatusHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         Lang::get(document.isFinalized ? u"finish"_s : u"pending"_s));
        top += countStatusHeight;
    }
    for (const SimpleInventoryHeaderItem &line : document.items) {
        const QRectF row(box.left() + cardPadding, top, box.width() - 2 * cardPadding, documentLineHeight);
        stockPaint::productIcon(painter, QRectF(row.left(), row.center().y() - lineIconSide / 2, lineIconSide, lineIconSide));
        // The quantity is measured first in its own font, and the name gets what remains.
        painter.setFont(appFont(13, QFont::Normal));
        const QString text = lineText(line, m_options.isCount, m_options.showPrice);
        // The extra 2 leaves room for rounding, so the last digit is not clipped.
        const qreal textWidth = painter.fontMetrics().horizontalAdvance(text) + 2;
        // Set after productIcon(), which leaves the painter without a pen.
        painter.setPen(colors.outline);
        painter.drawText(QRectF(row.right() - textWidth, row.top(), textWidth, row.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
        // Leaves 12 after the icon and 12 before the quantity, hence the 24 in the width.
        const QRectF name(row.left() + lineIconSide + 12, row.top(), row.width() - lineIconSide - 24 - textWidth, row.height());
        painter.setFont(appFont(15, QFont::Medium));
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(line.productName, Qt::ElideRight, int(name.width())));
        top += documentLineHeight;
    }
}

// Tests the same boxes that paintCard() draws in, and only for actions on offer, so a tap where no
// icon stands counts as one on the whole card.
int DocumentCard::partAt(const QPointF &pos, const QRectF &card, const QModelIndex &index) const
{
    const SimpleInventoryHeader document = documentAt(index);
    const bool remove = offersDelete(document);
    if (remove && actionBox(card, 1).contains(pos)) {
        return deletePart;
    }
    if (offersEdit(document) && actionBox(card, remove ? 2 : 1).contains(pos)) {
        return editPart;
    }
    return wholeCard;
}
