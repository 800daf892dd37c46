/*
 * Lists the stock movements of one material variant in one branch over a date range. The master,
 * branch, variant and range are held as members: the header's buttons change them and then call
 * fetchInvoiceItemDetails(), which reads them all, stores the answer in m_lines and calls
 * showRows() to turn it into model rows. The type chips send no request; they reorder m_lines and
 * show it again. MovementList and MovementCard draw the rows from the model's roles, and
 * materialMovements::open() puts the whole in a dialog.
 */
#include "widgets/inventory/widgets/invoiceItemDetailDialog.h"

#include "components/buttons/myIconButton.h"
#include "components/dialogs/dateDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/widgets/filterChip.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "inventory/inventoryProvider.h"
#include "inventory/models/iInvoice.h"
#include "localize/lang.h"
#include "widgets/inventory/widgets/chooseBranchButton.h"
#include "widgets/inventory/widgets/materialItemsModal.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int movementRowHeight = 72;
constexpr int movementHeaderHeight = 100;
const QColor saleColour(0xF4, 0x84, 0x1A);

// Paints one movement by hand: an outline in the colour of its type, the trailing text in bold on
// the right, and the title above the subtitle in the space left over. All its data comes through
// the model's roles.
class MovementCard : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override
    {
        // TypeRole carries the enumIndex() of the type, so this cast needs the index and the
        // enumerator's value to be the same number.
        const auto type = InvoiceType(index.data(MovementRowsModel::TypeRole).toInt());
        painter.setPen(QPen(InvoiceItemDetailDialog::borderColor(type), 1));
        painter.setBrush(Qt::NoBrush);
        // The half pixel inset puts the one pixel line on pixel centres, which keeps the stroke
        // inside the card.
        painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const QColor text = Theme::colors().onSurface;
        const QRectF inner = card.adjusted(16, 8, -16, -8);
        QFont bold = painter.font();
        bold.setBold(true);
        const QString trailing = index.data(MovementRowsModel::TrailingRole).toString();
        // The trailing text gets its own width plus 4, but at most half the card's inside. With
        // 300 inside, a text 80 wide gets 84 and one 200 wide gets 150.
        const qreal trailingWidth = qMin(inner.width() / 2, QFontMetricsF(bold).horizontalAdvance(trailing) + 4);
        painter.setPen(text);
        painter.setFont(bold);
        painter.drawText(QRectF(inner.right() - trailingWidth, inner.top(), trailingWidth, inner.height()),
                         Qt::AlignRight | Qt::AlignVCenter, trailing);
        // Leaves a gap of 8 before the trailing text: 300 inside with 84 taken gives 208 for the
        // title and subtitle, which are cut with an ellipsis beyond that.
        const QRectF left = inner.adjusted(0, 0, -trailingWidth - 8, 0);
        QFont plain = bold;
        plain.setBold(false);
        painter.setFont(plain);
        const QFontMetricsF metrics(plain);
        painter.drawText(QRectF(left.left(), left.top(), left.width(), left.height() / 2),
                         Qt::AlignLeft | Qt::AlignBottom,
                         metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, left.width()));
        QColor muted = text;
        muted.setAlphaF(0.7);
        painter.setPen(muted);
        painter.drawText(QRectF(left.left(), left.center().y(), left.width(), left.height() / 2),
                         Qt::AlignLeft | Qt::AlignTop,
                         metrics.elidedText(index.data(MovementRowsModel::SubTitleRole).toString(), Qt::ElideRight,
                                            left.width()));
    }
};

class MovementList : public CardListView {
public:
    // The width of 1 is a placeholder until the first resize sets the real one.
    MovementList() : CardListView(new MovementCard(QSize(1, movementRowHeight)), 4) {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        CardListView::resizeEvent(event);
        // Cards follow the width of the viewport, less 8: a viewport 400 wide gives cards 392
        // wide.
        cards()->setCardSize(QSize(viewport()->width() - 8, movementRowHeight));
    }
};

}  // namespace

QHash<int, QByteArray> MovementRowsModel::roleNames() const
{
    return {{Qt::DisplayRole, "title"}, {SubTitleRole, "subTitle"}, {TrailingRole, "trailing"}, {TypeRole, "type"}};
}

QVariant MovementRowsModel::value(const MovementRow &row, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return row.title;
    // Joins the three texts of the card into one, since the painted card has no child widgets for
    // a screen reader to find.
    case Qt::AccessibleTextRole: return row.title + u", "_s + row.subTitle + u", "_s + row.trailing;
    case SubTitleRole: return row.subTitle;
    case TrailingRole: return row.trailing;
    // Handed out as a number; MovementCard turns it back into the type to choose the outline.
    case TypeRole: return enumIndex(row.type);
    default: return {};
    }
}

// Shared by the chips' accent and the outline of the rows, so a chip and its movements match. A
// type of none gives a transparent outline.
QColor InvoiceItemDetailDialog::borderColor(InvoiceType type)
{
    switch (type) {
    case InvoiceType::purchase: return Theme::colors().onSurface;
    case InvoiceType::sale: return saleColour;
    case InvoiceType::loss: {
        QColor red = kitColors::destructive;
        // The alpha is set on a local copy, so the shared colour keeps its own.
        red.setAlphaF(0.87);
        return red;
    }
    case InvoiceType::none: break;
    }
    return Qt::transparent;
}

// Settles the starting variant and range, builds the header and list, and ends by starting the
// first fetch. That fetch reads the members set here, so it has to stay last. Without a chosen
// master an empty IMaster stands in.
InvoiceItemDetailDialog::InvoiceItemDetailDialog(IMaterial material, std::optional<Imaterialitem> variant,
                                                 InventoryProvider &inventory, QWidget *parent)
    : QWidget(parent), m_material(std::move(material)), m_inventory(inventory),
      m_master(inventory.master().value_or(IMaster())), m_branch(inventory.branch()), m_end(QDateTime::currentDateTime()),
      m_model(new MovementRowsModel(this)), m_requests(this)
{
    // 2,592,000 seconds is 30 days of 86,400, so the first range is the 30 days up to now.
    m_start = m_end.addSecs(-2592000);
    const bool isUnit = m_material.measure == IMeasureType::unit;
    // Without a variant from the caller the material's first one is taken; a material with none
    // keeps a default variant whose size is set to 1.0 below.
    if (!variant && !m_material.variants().isEmpty()) {
        variant = m_material.variants().first();
    }
    if (variant) {
        m_variant = *variant;
        // Size tells variants apart just for materials counted in units. For other measures it is
        // fixed at 1.0, here and again in chooseVariant(), while the colour is kept.
        if (!isUnit) {
            m_variant.size = 1.0;
        }
    } else {
        m_variant.size = 1.0;
    }

    // kindChip() finds a chip by its type's place in the enumeration, so this order has to follow
    // that of InvoiceType.
    for (const InvoiceType type : {InvoiceType::purchase, InvoiceType::sale, InvoiceType::loss}) {
        auto *chip = new FilterChip(invoiceTypeWord(type), false);
        chip->setAccent(borderColor(type));
        connect(chip, &QAbstractButton::clicked, this, [this, type] { sortBy(type); });
        m_chips << chip;
    }
    m_dateButton = new MyIconButton({.icon = Icons::calendar,
                                     .name = u"Шүүүх огноо"_s,
                                     .onTap = [this] { detached(chooseRange(), this); }});
    // The new branch is stored before the fetch, because the fetch reads m_branch to build its
    // request.
    m_branchButton = new ChooseBranchButton(m_inventory.branches(), m_branch, m_inventory,
                                            [this](IBranch branch) -> QCoro::Task<void> {
                                                m_branch = branch;
                                                co_await fetchInvoiceItemDetails(true);
                                            });
    m_variantButton = new MyIconButton({.icon = Icons::pencil, .onTap = [this] { detached(chooseVariant(), this); }});
    screen::translated(this, [this] { m_variantButton->setAccessibleName(Lang::get(u"choose_variant"_s)); });
    auto *name = new MyText(m_material.name.value_or(QString()), {.fontWeight = QFont::Bold, .maxLines = 2});

    auto *header = new QWidget;
    header->setFixedHeight(movementHeaderHeight);
    auto *rows = new QVBoxLayout(header);
    rows->setContentsMargins(16, 8, 8, 8);
    auto *first = new QHBoxLayout;
    rows->addLayout(first);
    // The layout is chosen once, at construction: above 500 the name and chips share a row with
    // the buttons, while at 500 or less the name is held to 80 and the chips move to a second row.
    if (utils::getScreenWidth(this) > 500) {
        first->addWidget(name, 1);
        for (FilterChip *chip : std::as_const(m_chips)) {
            first->addWidget(chip);
        }
    } else {
        name->setFixedWidth(80);
        first->addWidget(name);
        first->addStretch(1);
        auto *second = new QHBoxLayout;
        for (FilterChip *chip : std::as_const(m_chips)) {
            second->addWidget(chip);
        }
        second->addStretch(1);
        rows->addLayout(second);
    }
    first->addWidget(m_dateButton);
    first->addWidget(m_branchButton);
    first->addWidget(m_variantButton);

    auto *list = new MovementList;
    list->setModel(m_model);
    list->setAccessibleName(m_material.name.value_or(QString()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(list, 1);
    // The header and an empty list show until the first answer: no spinner.
    detached(fetchInvoiceItemDetails(false), this);
}

FilterChip *InvoiceItemDetailDialog::kindChip(InvoiceType type) const
{
    // Shifts by one because none has no chip: index 1 gives the first chip, and index 0 gives -1
    // and so null.
    const int index = enumIndex(type) - 1;
    return index >= 0 && index < m_chips.size() ? m_chips.at(index) : nullptr;
}

// Loads the movements for the current members and shows them. `showLoading` is false for the first
// load and true for those that follow a choice by the user.
QCoro::Task<void> InvoiceItemDetailDialog::fetchInvoiceItemDetails(bool showLoading)
{
    const QString masterId = m_master.oid;
    const QString branchId = m_branch ? m_branch->id() : QString();
    const QString materialId = m_material.id();
    const std::optional<QString> color = m_variant.color;
    const std::optional<double> size = m_variant.size;
    const QDateTime start = m_start;
    const QDateTime end = m_end;
    // The lambda holds copies of the parameters and not `this`, so a change of branch, variant or
    // range during the request cannot alter what was asked for.
    const auto details = [masterId, branchId, materialId, color, size, start, end] {
        return IInvoiceItemDetail::getInvoiceItemDetails(masterId, branchId, materialId, color, size, start, end);
    };
    LoadingRequestOptions options;
    options.showLoading = showLoading;
    const auto request = [details, options] { return showLoadingWithRequest(details, options); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    // A failure leaves the lines as they were; the overlay, when used, has shown it.
    if (!result || !result->status) {
        co_return;
    }
    const Parsed<QList<IInvoiceItemDetail>> lines = IInvoiceItemDetail::fromJsonList(result->data);
    // An answer that cannot be parsed also leaves the present lines in place.
    if (lines) {
        m_lines = *lines;
        showRows();
    }
}

void InvoiceItemDetailDialog::sortBy(InvoiceType type)
{
    // Brings the chosen type to the front and, being stable, keeps the order within both groups.
    // Sale, purchase, loss, purchase sorted by purchase gives purchase, purchase, sale, loss. The
    // sort works on m_lines itself, so the next tap starts from this order, until a fetch replaces
    // the lines.
    std::stable_sort(m_lines.begin(), m_lines.end(), [type](const IInvoiceItemDetail &a, const IInvoiceItemDetail &b) {
        return a.type == type && b.type != type;
    });
    showRows();
}

// Rebuilds all rows from m_lines in their present order, so it has to run after each change to
// that list.
void InvoiceItemDetailDialog::showRows()
{
    const bool isUnit = m_material.measure == IMeasureType::unit;
    const QString unit = measureLabel(m_material.measure);
    QList<MovementRow> rows;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const IInvoiceItemDetail &line = m_lines.at(i);
        MovementRow row;
        // Rows are told apart by their place and content: a reorder redraws what moved.
        row.id = QString::number(i);
        row.type = line.type;
        // A material in units shows the line's size; any other shows one of its measure, so a red
        // line with the label kg reads "red 1kg".
        row.title = line.color.value_or(QString()) + u' '
                    + (isUnit ? u"хэмжээ: "_s + numberText(line.size) : u"1"_s + unit);
        // The date is turned to local time for display. A line without one starts with the comma,
        // followed by its note.
        row.subTitle = (line.date ? line.date->toLocalTime().toString(u"yyyy.MM.dd HH:mm:ss"_s) : QString()) + u", "_s
                       + line.note.value_or(QString());
        row.trailing = line.memberName.value_or(QString()) + u": "_s + numberText(line.qty) + u' ' + unit;
        rows << row;
    }
    m_model->assign(rows);
}

QCoro::Task<void> InvoiceItemDetailDialog::chooseRange()
{
    // The dialog can be closed while the range is being chosen, so this is tested before the
    // members are written.
    const QPointer<InvoiceItemDetailDialog> self(this);
    const std::optional<QDateTime> start = m_start;
    const std::optional<QDateTime> end = m_end;
    const std::optional<QString> title = u"Шүүүх огноо"_s;
    const std::optional<node::DateRange> range = co_await node::monthDialogBetween(start, end, title);
    // Leaving the range dialog without a choice keeps the old range and sends no request.
    if (!self || !range) {
        co_return;
    }
    m_start = range->first;
    m_end = range->second;
    co_await fetchInvoiceItemDetails(true);
}

QCoro::Task<void> InvoiceItemDetailDialog::chooseVariant()
{
    const QPointer<InvoiceItemDetailDialog> self(this);
    const IMaterial material = m_material;
    const std::optional<QString> done = u"Болсон"_s;
    const std::optional<QList<Imaterialitem>> chosen = co_await materialItems::showMaterialItemsModal(material, done);
    if (!self || !chosen) {
        co_return;
    }
    // A dismissed sheet has returned above; an empty choice comes this far, keeps the present
    // variant and still loads the movements again.
    if (!chosen->isEmpty()) {
        // Of the chosen items just the first counts, and just its colour and size are taken over.
        m_variant.color = chosen->first().color;
        m_variant.size = m_material.measure == IMeasureType::unit ? chosen->first().size : std::optional(1.0);
    }
    co_await fetchInvoiceItemDetails(true);
}

namespace materialMovements {

QCoro::Task<void> open(IMaterial material, std::optional<Imaterialitem> variant, InventoryProvider &inventory)
{
    // Checked before the dialog is built: without a root navigator there is nowhere to show it,
    // and nothing is created.
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    auto *dialog = new InvoiceItemDetailDialog(std::move(material), std::move(variant), inventory);
    // Takes 60 percent of the screen's height, so 1000 gives 600.
    dialog->setFixedHeight(int(utils::getScreenHeight(nullptr) * 0.6));
    // Asks for 600 wide, or the screen less 80 where that is smaller: a screen of 1000 gives 600
    // and one of 500 gives 420.
    dialog->setMinimumWidth(qMin(600, int(utils::getScreenWidth(nullptr)) - 80));
    dialog->setAutoFillBackground(true);
    DialogOptions frame;
    co_await navigator->pushDialog(dialog, frame);
}

}  // namespace materialMovements
