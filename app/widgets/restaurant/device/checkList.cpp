/*
 * Turns payment methods and section products into rows of one shape and draws them as a list that
 * can be tapped. The overloads of checkId, checkRow and checkFailureTitle are what the header's
 * templates call, so another record type needs its own set of them. A tap goes from the card
 * delegate through CheckListView to its toggled signal, and the new mark comes back through the
 * model's roles. The delay before a row is freed is one value shared by the whole process.
 */
#include "widgets/restaurant/device/checkList.h"

#include "components/icons/icons.h"
#include "core/fonts.h"
#include "core/myTextFormats.h"
#include "core/theme.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int checkRowSide = 16;
constexpr int checkRowMark = 24;

// Returned by reference, so the getter and the setter below work on the same static value.
std::chrono::milliseconds &busyReleaseDelay()
{
    static std::chrono::milliseconds delay{300};
    return delay;
}

// The first role of the type wins. The pointer leads into the device's own list and is good only
// until that list is changed or replaced.
BranchMember *firstRole(Device &device, BranchMemberType type)
{
    const auto found = std::find_if(device.branchMembers.begin(), device.branchMembers.end(),
                                    [type](const BranchMember &member) { return member.memberType == type; });
    return found == device.branchMembers.end() ? nullptr : &*found;
}

}  // namespace

QHash<int, QByteArray> CheckRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"},   {Qt::AccessibleTextRole, "spoken"}, {TrailingRole, "trailing"},
            {CheckedRole, "checked"},     {BusyRole, "busy"}};
}

QVariant CheckRowsModel::value(const CheckRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return row.title;
    // Joins both texts for a screen reader: the title "Tea" with the end text "500" is spoken as
    // "Tea, 500".
    case Qt::AccessibleTextRole: return row.trailing.isEmpty() ? row.title : row.title + u", "_s + row.trailing;
    case TrailingRole: return row.trailing;
    case CheckedRole: return row.checked;
    case BusyRole: return row.busy;
    default: return {};
    }
}

void CheckRowCard::paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const
{
    // The row is laid out from both ends and the title gets what remains. On a card from 0 to 300
    // the mark takes 16 to 40 and the title starts at 52; a price 50 wide ends at 284, which
    // leaves the title up to 222.
    const QRectF mark(card.left() + checkRowSide, card.center().y() - checkRowMark / 2.0, checkRowMark, checkRowMark);
    if (index.data(CheckRowsModel::BusyRole).toBool()) {
        // A still ring: a timer started from paint would keep tests and idle kiosks busy.
        QPen ring(kitColors::accent, 2.5);
        ring.setCapStyle(Qt::RoundCap);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree. The arc starts at twelve o'clock and
        // runs 270 degrees clockwise, which leaves the upper left quarter open; the inset keeps
        // the thick stroke inside the mark.
        painter.drawArc(mark.adjusted(3, 3, -3, -3), 90 * 16, -270 * 16);
    } else {
        const bool checked = index.data(CheckRowsModel::CheckedRole).toBool();
        Icons::paint(painter, mark, checked ? Icons::tickSquare : Icons::emptySquare, checkRowMark,
                     checked ? kitColors::accent : kitColors::unselected);
    }
    const qreal left = mark.right() + 12;
    qreal right = card.right() - checkRowSide;
    painter.setPen(Theme::colors().outline);
    const QString trailing = index.data(CheckRowsModel::TrailingRole).toString();
    if (!trailing.isEmpty()) {
        // Set before measuring, because the painter's font metrics follow its current font.
        painter.setFont(appFont(14));
        const qreal width = painter.fontMetrics().horizontalAdvance(trailing);
        painter.drawText(QRectF(right - width, card.top(), width, card.height()), Qt::AlignRight | Qt::AlignVCenter,
                         trailing);
        right -= width + 12;
    }
    painter.setFont(appFont(16, QFont::Medium));
    // A long end text can push right past left; the width then stops at 0 instead of going
    // negative.
    const QRectF text(left, card.top(), qMax(0.0, right - left), card.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, int(text.width())));
    QColor line = Theme::colors().outline;
    line.setAlphaF(0.12);
    painter.setPen(line);
    painter.drawLine(QPointF(card.left() + checkRowSide, card.bottom() - 0.5),
                     QPointF(card.right() - checkRowSide, card.bottom() - 0.5));
}

// The card width of 1 is a placeholder until resizeEvent gives the cards the width of the
// viewport.
CheckListView::CheckListView(int rowHeight, bool fitRows, QWidget *parent)
    : CardListView(new CheckRowCard(QSize(1, rowHeight)), 0, parent), m_model(new CheckRowsModel(this)),
      m_rowHeight(rowHeight), m_fitRows(fitRows)
{
    setModel(m_model);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    // A busy row ignores taps until its answer is in and a moment has passed.
    connect(cards(), &CardDelegate::tapped, this, [this](const QModelIndex &card) {
        if (card.isValid() && !card.data(CheckRowsModel::BusyRole).toBool()) {
            // The id is sent rather than the row number, so the handler does not depend on the
            // row's position.
            Q_EMIT toggled(m_model->record(card.row()).id);
        }
    });
    // The height depends on the number of rows alone, so changes to a row's data are not listened
    // to. The direct call sets the starting height, 0 for the empty model.
    if (m_fitRows) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &CheckListView::fit);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &CheckListView::fit);
        connect(m_model, &QAbstractItemModel::modelReset, this, &CheckListView::fit);
        fit();
    }
}

void CheckListView::fit()
{
    setFixedHeight(m_rowHeight * m_model->rowCount());
}

void CheckListView::resizeEvent(QResizeEvent *event)
{
    CardListView::resizeEvent(event);
    // Follows the viewport and not the widget, so space taken by a scroll bar is left out.
    cards()->setCardSize(QSize(viewport()->width(), m_rowHeight));
}

std::chrono::milliseconds CheckMarks::busyRelease()
{
    return busyReleaseDelay();
}

void CheckMarks::setBusyRelease(std::chrono::milliseconds delay)
{
    // Timers already running keep their old delay, as toggleMark reads the value when it starts
    // one.
    busyReleaseDelay() = delay;
}

QList<PaymentMethod> *kioskPaymentMethods(Device &device)
{
    // Null when the device has no kiosk role, which CheckListSource treats as an empty list.
    BranchMember *kiosk = firstRole(device, BranchMemberType::kiosk);
    return kiosk ? &kiosk->kiosk.paymentMethods : nullptr;
}

QList<SectionProduct> *chefSectionProducts(Device &device)
{
    BranchMember *chef = firstRole(device, BranchMemberType::chef);
    return chef ? &chef->section.products : nullptr;
}

QString checkId(const PaymentMethod &method)
{
    return method.id;
}

QString checkId(const SectionProduct &product)
{
    // Must stay the same value as the id in checkRow below: rowChanged carries the one and the
    // model finds its row by the other.
    return product.productId;
}

CheckRow checkRow(const PaymentMethod &method)
{
    return {.id = method.id, .title = method.name, .checked = method.isMatched, .busy = method.isLoading};
}

CheckRow checkRow(const SectionProduct &product)
{
    return {.id = product.productId,
            .title = product.name,
            .trailing = ExtendedDouble::toMoneyWithCurrency(product.price),
            .checked = product.isMatched,
            .busy = product.isLoading};
}

QString checkFailureTitle(const PaymentMethod &method)
{
    return method.name;
}

QString checkFailureTitle(const SectionProduct &)
{
    return {};
}
