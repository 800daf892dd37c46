/*
 * Formats each count line into role texts and paints those texts as a card.
 * CountLinesModel::value() does all the wording, and CountLineCard reads the roles only, so the
 * painted row and the accessible text come from the same strings.
 */
#include "widgets/simpleInventory/countLines.h"

#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "widgets/simpleInventory/stockScreens.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal countedWidth = 120;
const QColor hintGrey(0xB3, 0xB3, 0xB3);
const QColor notSavedColor(0xD1, 0x06, 0x06);

// counted − system: empty when equal, "+2" above, "-2" below.
QString countDifference(const SimpleInventoryHeaderItem &line)
{
    // A positive change needs its plus added, while a negative one already carries its minus:
    // system 24 and counted 26 give "+2".
    const double change = line.countedQty - line.systemQty;
    if (change == 0) {
        return {};
    }
    return (change > 0 ? u"+"_s : QString()) + ExtendedDouble::toMoney(change);
}

}  // namespace

QHash<int, QByteArray> CountLinesModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {BalanceRole, "balance"}, {HintRole, "hint"}, {FailedRole, "failed"},
            {CountedRole, "counted"}};
}

QVariant CountLinesModel::value(const CountLine &line, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return line.item.productName;
    case BalanceRole: return stockScreens::balanceLine(line.item.systemQty);
    // One line serves both texts, so a failure hides the difference until it is cleared.
    // FailedRole tells the card which of the two it got.
    case HintRole: return line.failure.isEmpty() ? countDifference(line.item) : line.failure;
    case FailedRole: return !line.failure.isEmpty();
    case CountedRole: return ExtendedDouble::toMoney(line.item.countedQty);
    case Qt::AccessibleTextRole: {
        QStringList said{line.item.productName, stockScreens::balanceLine(line.item.systemQty)};
        // Asks for the hint through value() itself, so a failure is spoken wherever it is painted,
        // and an empty hint leaves no stray comma.
        const QString hint = value(line, HintRole).toString();
        if (!hint.isEmpty()) {
            said << hint;
        }
        said << ExtendedDouble::toMoney(line.item.countedQty);
        return said.join(u", "_s);
    }
    default: return {};
    }
}

void CountLineCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    const QRectF inner = card.adjusted(8, 8, -8, -8);
    const QRectF counted(inner.right() - countedWidth, inner.top(), countedWidth, inner.height());
    painter.setFont(appFont(16, QFont::Bold));
    painter.setPen(Theme::colors().outline);
    painter.drawText(counted, Qt::AlignRight | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(index.data(CountLinesModel::CountedRole).toString(),
                                                      Qt::ElideRight, int(counted.width())));
    // The counted column is taken off first: a card 360 wide has 344 inside its margins, which
    // leaves 344 - 120 - 8 = 216 for the texts.
    const qreal textWidth = counted.left() - inner.left() - 8;
    QStringList lines{index.data().toString(), index.data(CountLinesModel::BalanceRole).toString()};
    const QString hint = index.data(CountLinesModel::HintRole).toString();
    // Fonts and colours are matched to the lines by position, so a fourth line would need an entry
    // in both lists.
    const QList<QFont> fonts{appFont(16, QFont::Medium), appFont(12), appFont(14, QFont::Light)};
    const QList<QColor> colours{Theme::colors().outline, Theme::colors().outline,
                                index.data(CountLinesModel::FailedRole).toBool() ? notSavedColor : hintGrey};
    if (!hint.isEmpty()) {
        lines << hint;
    }
    // The heights are summed before drawing so that the block is centred whether it has two lines
    // or three.
    qreal total = 0;
    for (int i = 0; i < lines.size(); ++i) {
        total += QFontMetricsF(fonts.at(i)).height();
    }
    qreal y = inner.center().y() - total / 2;
    for (int i = 0; i < lines.size(); ++i) {
        painter.setFont(fonts.at(i));
        painter.setPen(colours.at(i));
        const qreal lineHeight = painter.fontMetrics().height();
        painter.drawText(QRectF(inner.left(), y, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(lines.at(i), Qt::ElideRight, int(textWidth)));
        y += lineHeight;
    }
}
