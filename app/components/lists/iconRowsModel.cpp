/*
 * Serves IconRow records through roles, paints each as one card and tells a tap on a mark from a
 * tap on the row. The delegate reads rows only through `index.data`, so whatever it draws or
 * hit-tests has to be a role answered by `value`. Painting and hit-testing work out the same
 * horizontal layout separately and must be changed together. The view feeds its own width to the
 * delegate on each resize and, with `fitRows`, derives its height from the row count.
 */
#include "components/lists/iconRowsModel.h"

#include "components/icons/icons.h"
#include "core/fonts.h"
#include "core/theme.h"

#include <QPainter>
#include <QResizeEvent>

namespace {

constexpr int iconRowSide = 16;
constexpr int iconRowMark = 24;

// An IconRow left without a colour holds an invalid QColor, which is replaced here at paint time,
// so the theme is read anew on each paint.
QColor iconRowColour(const QColor &colour)
{
    return colour.isValid() ? colour : Theme::colors().outline;
}

}  // namespace

// `changedRoles` compares only the roles listed here, so one left out would change without the
// views hearing of it.
QHash<int, QByteArray> IconRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"},           {Qt::AccessibleTextRole, "spoken"},
            {SubTitleRole, "subTitle"},           {LeadingRole, "leading"},
            {TrailingRole, "trailing"},           {LeadingColorRole, "leadingColor"},
            {TrailingColorRole, "trailingColor"}, {BoldRole, "bold"},
            {IndentRole, "indent"}};
}

QVariant IconRowsModel::value(const IconRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return row.title;
    // The title "Flour" with the subtitle "kg" is spoken as "Flour, kg"; without a subtitle no
    // comma is left hanging.
    case Qt::AccessibleTextRole: return row.subTitle.isEmpty() ? row.title : row.title + QStringLiteral(", ") + row.subTitle;
    case SubTitleRole: return row.subTitle;
    // An absent mark becomes an empty string, which `paintCard` and `partAt` both take as "no mark
    // here".
    case LeadingRole: return row.leading ? QString(*row.leading) : QString();
    case TrailingRole: return row.trailing ? QString(*row.trailing) : QString();
    case LeadingColorRole: return row.leadingColor;
    case TrailingColorRole: return row.trailingColor;
    case BoldRole: return row.bold;
    case IndentRole: return row.indent;
    default: return {};
    }
}

void IconRowCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    const QString leading = index.data(IconRowsModel::LeadingRole).toString();
    const QString trailing = index.data(IconRowsModel::TrailingRole).toString();
    // With the card at 0 and no indent, a leading mark spans 16 to 40 and the text starts at 52;
    // without a mark the text starts at 16.
    qreal left = card.left() + iconRowSide + index.data(IconRowsModel::IndentRole).toInt();
    if (!leading.isEmpty()) {
        Icons::paint(painter, QRectF(left, card.top(), iconRowMark, card.height()), leading.at(0), iconRowMark,
                     iconRowColour(index.data(IconRowsModel::LeadingColorRole).value<QColor>()));
        left += iconRowMark + 12;
    }
    qreal right = card.right() - iconRowSide;
    if (!trailing.isEmpty()) {
        Icons::paint(painter, QRectF(right - iconRowMark, card.top(), iconRowMark, card.height()), trailing.at(0), iconRowMark,
                     iconRowColour(index.data(IconRowsModel::TrailingColorRole).value<QColor>()));
        right -= iconRowMark + 12;
    }
    const QString subTitle = index.data(IconRowsModel::SubTitleRole).toString();
    const bool bold = index.data(IconRowsModel::BoldRole).toBool();
    // On a card too narrow for its marks and indent, `right` falls below `left`; the width then
    // stops at zero.
    const QRectF text(left, card.top(), qMax(0.0, right - left), card.height());
    painter.setPen(Theme::colors().outline);
    // The font has to be set before the title is elided, because the painter's metrics follow its
    // current font.
    painter.setFont(appFont(16, bold ? QFont::Bold : QFont::Medium));
    const int width = int(text.width());
    const QString title = painter.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, width);
    if (subTitle.isEmpty()) {
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, title);
    } else {
        // In a card 64 high the title sits on the bottom of 0 to 34 and the subtitle hangs from
        // the top of 36 to 64, so the pair stays together around the middle.
        const QRectF top(text.left(), text.top(), text.width(), text.height() / 2 + 2);
        painter.drawText(top, Qt::AlignLeft | Qt::AlignBottom, title);
        painter.setFont(appFont(13));
        const QRectF bottom(text.left(), top.bottom() + 2, text.width(), text.height() / 2 - 4);
        painter.drawText(bottom, Qt::AlignLeft | Qt::AlignTop,
                         painter.fontMetrics().elidedText(subTitle, Qt::ElideRight, width));
    }
    QColor line = Theme::colors().outline;
    line.setAlphaF(0.12);
    painter.setPen(line);
    // Half a pixel above the bottom edge keeps the divider inside its own card.
    painter.drawLine(QPointF(card.left() + iconRowSide, card.bottom() - 0.5), QPointF(card.right() - iconRowSide, card.bottom() - 0.5));
}

// Tap zones are wider than the marks: the leading one takes in the side margin, the indent and the
// gap before the text. On a card 360 wide with no indent, x below 52 is leading and x above 308 is
// trailing. Where the zones overlap the leading one wins, and height plays no part.
int IconRowCard::partAt(const QPointF &pos, const QRectF &card, const QModelIndex &index) const
{
    const qreal left = card.left() + iconRowSide + index.data(IconRowsModel::IndentRole).toInt();
    if (!index.data(IconRowsModel::LeadingRole).toString().isEmpty() && pos.x() < left + iconRowMark + 12) {
        return leadingPart;
    }
    if (!index.data(IconRowsModel::TrailingRole).toString().isEmpty() && pos.x() > card.right() - iconRowSide - iconRowMark - 12) {
        return trailingPart;
    }
    return wholeCard;
}

// The card width of 1 is a placeholder until the first `resizeEvent`.
IconRowsView::IconRowsView(int rowHeight, bool fitRows, QWidget *parent)
    : CardListView(new IconRowCard(QSize(1, rowHeight)), 0, parent), m_model(new IconRowsModel(this)),
      m_rowHeight(rowHeight), m_fitRows(fitRows)
{
    setModel(m_model);
    // A tap on a row leaves the keyboard where it is (a search field keeps its drop-down).
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    if (m_fitRows) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Only these signals can change the row count; moved or changed rows leave the height as
        // it is.
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &IconRowsView::fit);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &IconRowsView::fit);
        connect(m_model, &QAbstractItemModel::modelReset, this, &IconRowsView::fit);
        // No signal has come yet, so this gives the empty list its height of zero.
        fit();
    }
}

QStringList IconRowsView::titles() const
{
    QStringList shown;
    for (const IconRow &row : m_model->records()) {
        shown << row.title;
    }
    return shown;
}

void IconRowsView::fit()
{
    setFixedHeight(m_rowHeight * m_model->rowCount());
}

void IconRowsView::resizeEvent(QResizeEvent *event)
{
    CardListView::resizeEvent(event);
    // The viewport's width leaves out the space a visible scroll bar takes, so cards end beside
    // it.
    cards()->setCardSize(QSize(viewport()->width(), m_rowHeight));
}
