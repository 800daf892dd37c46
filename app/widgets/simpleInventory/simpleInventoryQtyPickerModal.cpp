/*
 * Lets the user step quantities per product in a sheet and hands the chosen lines back to the
 * awaiting caller. QtyPickerLines holds the choice and its rules, while the steppers only display
 * what it reports. A tap runs through step(), which changes the lines and then calls refresh() to
 * rewrite the steppers and the save button. Saving answers the sheet with the current lines, and
 * the coroutine at the end unwraps that answer.
 */
#include "widgets/simpleInventory/simpleInventoryQtyPickerModal.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "core/metrics.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"
#include "widgets/simpleInventory/stockScreens.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int qtyWidth = 28;
constexpr int stepIconSize = 20;
constexpr int stepperPadding = 8;
constexpr int saveMargin = 16;
constexpr int saveHeight = 56;
const SheetSize pickerSize{0.85, 0.5, 0.95};

// Minus, the quantity and plus at a row's end.
class QtyStepper : public QWidget {
public:
    QtyStepper(std::function<void()> onMinus, std::function<void()> onPlus, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Kept as a member because show() switches it on and off; plus has no upper limit, so it
        // needs no handle.
        m_minus = new MyIconButton({.icon = Icons::minus,
                                    .name = u"-"_s,
                                    .iconSize = stepIconSize,
                                    .padding = QMargins(stepperPadding, stepperPadding, stepperPadding, stepperPadding),
                                    .onTap = std::move(onMinus)});
        m_qty = new MyText(QString(), {.fontWeight = QFont::Medium, .textAlign = Qt::AlignCenter, .maxLines = 1});
        // The fixed width keeps the two buttons in place while the number changes its digits.
        m_qty->setFixedWidth(qtyWidth);
        auto *plus = new MyIconButton({.icon = Icons::plus,
                                       .name = u"+"_s,
                                       .iconSize = stepIconSize,
                                       .padding = QMargins(stepperPadding, stepperPadding, stepperPadding, stepperPadding),
                                       .onTap = std::move(onPlus)});
        row->addWidget(m_minus);
        row->addWidget(m_qty);
        row->addWidget(plus);
    }

    // This overload hides QWidget::show(), so a plain show() on a QtyStepper does not compile.
    void show(double qty)
    {
        m_qty->setText(ExtendedDouble::toMoney(qty));
        // At 0 there is nothing to take away, so minus goes inactive.
        m_minus->setActive(qty > 0);
    }

private:
    MyIconButton *m_minus;
    MyText *m_qty;
};

// The sheet's column: 600 on a wide window, else the window less 16 at each side.
qreal rowWidth()
{
    // A safe width of 1000 gives 600, one of 400 gives 368.
    return qMin(qreal(ListSheet::columnWidth), utils::getSafeWidth(nullptr) - 32);
}

class QtyPickerSheet : public ListSheet {
public:
    // Delegates so that the new header has a name: the private constructor needs it twice, as the
    // base's header and for its height.
    QtyPickerSheet(const QList<SimpleInventoryBalanceItem> &balances, const QString &title,
                   QList<SimpleInventoryCreateItem> initialItems)
        : QtyPickerSheet(balances, new ModalAppBar(title), std::move(initialItems))
    {
    }

protected:
    // The base lays out the list first, then the list is cut short to make room for the save
    // button. At a height of 800 the button starts at 800 - 56 - 16 = 728 and the list ends at
    // 712.
    void resizeEvent(QResizeEvent *event) override
    {
        ListSheet::resizeEvent(event);
        const int side = sidePadding(width());
        const int top = height() - saveHeight - saveMargin;
        m_save->setGeometry(side, top, width() - 2 * side, saveHeight);
        const QRect list = scrollArea()->geometry();
        // On a very low sheet the difference turns negative, so it is held at 0.
        scrollArea()->setGeometry(list.x(), list.y(), list.width(), qMax(0, top - saveMargin - list.y()));
    }

private:
    QtyPickerSheet(const QList<SimpleInventoryBalanceItem> &balances, ModalAppBar *header,
                   QList<SimpleInventoryCreateItem> initialItems)
        : ListSheet(header, header->sizeHint().height()), m_lines(std::move(initialItems))
    {
        // A child of the sheet and not of the rows, so it stays put while they scroll. The lines
        // are read at the tap, not when the button is made.
        m_save = new NextButton([this] { answer(QVariant::fromValue(m_lines.lines())); },
                                stockScreens::upper(u"save"_s), {}, this);
        // Rows come from the balances alone; an initial line without a balance gets no row but
        // stays in m_lines and is returned with the rest.
        for (const SimpleInventoryBalanceItem &balance : balances) {
            addRow(balance);
        }
        // Takes up the spare height, so a few rows stay together at the top.
        rows()->addStretch();
        // The steppers are blank until this first refresh gives them the initial quantities.
        refresh();
    }

    void addRow(const SimpleInventoryBalanceItem &balance)
    {
        // The callbacks outlive this call, so they capture a copy of the id rather than the
        // reference to the balance.
        const QString productId = balance.productId;
        auto *stepper = new QtyStepper([this, productId] { step(productId, false); },
                                       [this, productId] { step(productId, true); });
        const QString image = balance.imageUrl.value_or(QString());
        rows()->addWidget(new DefaultTile(
            {.leadingType = image.isEmpty() ? LeadingType::icon : LeadingType::networkImage,
             .image = image,
             .icon = Icons::inventory,
             .title = balance.productName,
             .subTitle = stockScreens::balanceLine(balance.balance),
             .trailing = stepper,
             .trailingWidth = qreal(stepper->sizeHint().width()),
             .padding = QMargins(0, 8, 0, 8),
             .width = rowWidth(),
             .leadingSize = 48,
             .inset = 0}));
        m_steppers.append({productId, stepper});
    }

    void step(const QString &productId, bool up)
    {
        if (up) {
            m_lines.plus(productId);
        } else {
            m_lines.minus(productId);
        }
        refresh();
    }

    // Rewrites every stepper rather than the tapped one, so two rows of the same product would
    // show the same quantity.
    void refresh()
    {
        for (const auto &[productId, stepper] : std::as_const(m_steppers)) {
            stepper->show(m_lines.qty(productId));
        }
        // Looks at all lines, including those without a row: save is inactive only when nothing at
        // all is chosen.
        m_save->setActive(!m_lines.lines().isEmpty());
    }

    QtyPickerLines m_lines;
    QList<std::pair<QString, QtyStepper *>> m_steppers;
    NextButton *m_save = nullptr;
};

}  // namespace

// Takes the lines as they are: duplicates are not merged and zero quantities are not dropped.
QtyPickerLines::QtyPickerLines(QList<SimpleInventoryCreateItem> initialItems)
    : m_lines(std::move(initialItems))
{
}

// Reads the first line of the product; a line that holds 0 looks the same as no line.
double QtyPickerLines::qty(const QString &productId) const
{
    const auto found = std::find_if(m_lines.cbegin(), m_lines.cend(),
                                    [&](const SimpleInventoryCreateItem &line) { return line.productId == productId; });
    return found == m_lines.cend() ? 0 : found->qty;
}

void QtyPickerLines::plus(const QString &productId)
{
    for (SimpleInventoryCreateItem &line : m_lines) {
        if (line.productId == productId) {
            // Adds to the quantity as it stands, so 2.5 becomes 3.5; place and price are kept.
            line.qty += 1;
            return;
        }
    }
    m_lines.append({productId, 1, 0});
}

// Skips lines already at 0 or below, so the search can go on to a later line of the same product.
// A quantity of 0.5 drops to -0.5 and the line is removed.
void QtyPickerLines::minus(const QString &productId)
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        SimpleInventoryCreateItem &line = m_lines[i];
        if (line.productId != productId || line.qty <= 0) {
            continue;
        }
        line.qty -= 1;
        if (line.qty <= 0) {
            // `line` refers into the list and is invalid after this, so the loop must not go on.
            m_lines.removeAt(i);
        }
        return;
    }
}

// The parameters are taken by value because the coroutine is suspended while the sheet is open,
// when references to a caller's temporaries could have died.
QCoro::Task<std::optional<QList<SimpleInventoryCreateItem>>> simpleInventoryQtyPickerModal(
    QList<SimpleInventoryBalanceItem> balances, QString title, QList<SimpleInventoryCreateItem> initialItems)
{
    auto *sheet = new QtyPickerSheet(balances, title, std::move(initialItems));
    const QVariant answer = co_await ListSheet::open(sheet, pickerSize);
    // An invalid answer means closed without saving, which the caller can tell from a list.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return answer.value<QList<SimpleInventoryCreateItem>>();
}
