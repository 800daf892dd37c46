/*
 * Turns a ChefOrder into tappable rows and carries a tap through to the server. The constructor
 * lays out one press area per display root, with the option texts coming from
 * clusteredModifierLines(). A tap goes through tapRow(), which checks status and app mode, to
 * requestItemUpdateStatus(), which asks first and then sends the ids found by statusTargets(). The
 * widget works on its own copy of the order and does not alter it after a request; coroutines that
 * wait on a dialog must check that the widget still exists before using it.
 */
#include "widgets/chef/chefOrderItemsWidget.h"

#include "components/accessibility/paintedTexts.h"
#include "components/buttons/chefPressArea.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/widgets/myText.h"
#include "components/widgets/networkImageCache.h"
#include "core/detached.h"
#include "core/formats.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "widgets/chef/chefColors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int chefItemSide = 50;
// The 50 of the badge plus the head row's spacing of 8, so options start under the item's name.
constexpr int chefItemModifierIndent = 58;

// tapRow() asks this of a line's own status, not of the tab the card is on.
bool chefItemTappable(OrderStatus status)
{
    return status == OrderStatus::under_payment || status == OrderStatus::paid
        || status == OrderStatus::ready;
}

QString chefItemQty(double qty)
{
    return utils::formatter.format(qty);
}

// The quantity square at the row's left; its fill tells take-away, delivery and dine-in apart.
// A class of its own for accessibility, which finds a widget's interface by class name.
class ChefQtyBadge : public QWidget, public PaintedTexts {
    Q_OBJECT
public:
    ChefQtyBadge(const QString &text, const QColor &fill, QWidget *parent)
        : QWidget(parent), m_text(text), m_fill(fill)
    {
        setFixedSize(chefItemSide, chefItemSide);
        setObjectName(u"qtyBadge"_s);
        setAccessibleName(text);
    }
    QColor fill() const { return m_fill; }
    // Must give the same text, rectangle and font that paintEvent() draws, as accessibility reads
    // the badge from here.
    QList<PaintedText> paintedTexts() const override { return {{m_text, rect(), textFont(), true}}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawRoundedRect(rect(), 4, 4);
        if (Theme::colors().isDark) {
            // The dine-in blue is the dark card's own colour: an edge keeps the badge in sight.
            painter.setPen(QPen(Theme::colors().outline, 1.5));
            painter.setBrush(Qt::NoBrush);
            // Half of the 1.5 wide pen, so the whole stroke falls inside the badge and is not
            // clipped.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
        }
        painter.setFont(textFont());
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QFont textFont() const
    {
        QFont font = this->font();
        font.setBold(true);
        font.setPixelSize(16);
        return font;
    }

    QString m_text;
    QColor m_fill;
};

// The item's picture from the network; empty until it arrives.
class ChefItemPicture : public QWidget {
public:
    ChefItemPicture(const QString &address, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(chefItemSide, chefItemSide);
        detached(NetworkImageCache::fetch(QUrl(address)), this, [this](const QByteArray &bytes) {
            QPixmap pixmap;
            // Empty or undecodable data leaves the picture null: nothing is painted, and the fixed
            // size still holds the place in the row.
            if (!bytes.isEmpty() && pixmap.loadFromData(bytes)) {
                m_picture = pixmap;
                update();
            }
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_picture.isNull()) {
            // Scales the picture to fill the square, whatever its proportions.
            QPainter(this).drawPixmap(rect(), m_picture);
        }
    }

private:
    QPixmap m_picture;
};

MyText *chefModifierText(const ChefOrderItemsWidget::ModifierLine &line, QWidget *parent)
{
    QList<MyTextSpan> spans;
    // The count is written only above one: two of an option put a bold count and "x" before "-
    // name", a single one shows "- name" alone.
    if (line.second > 1) {
        spans.append({.text = chefItemQty(line.second) + u"x"_s, .fontWeight = QFont::Bold});
    }
    spans.append({.text = u"- "_s + line.first});
    return new MyText(spans, {}, parent);
}

}  // namespace

ChefOrderItemsWidget::ChefOrderItemsWidget(ChefOrder order, OrderStatus status,
                                           std::function<void()> onRefresh, QWidget *parent)
    : QWidget(parent), m_order(std::move(order)), m_status(status), m_onRefresh(std::move(onRefresh))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Room for the name once the badge and the picture, 50 each, and 20 for gaps are taken off: a
    // card 300 wide leaves 180. The room for the picture is kept even on a row without one, so
    // names have one width throughout the card.
    const double nameWidth = m_order.css().width(parent) - 120;
    for (const ChefOrderItem &root : m_order.displayRoots()) {
        // The row's closure takes its own copy of root, because the loop's reference ends long
        // before a tap comes.
        auto *row = new ChefPressArea([this, root] { tapRow(root); },
                                    [this] { detached(askBill(), this); }, this);
        row->setAccessibleName(chefItemQty(root.qty) + u" "_s + root.name);
        auto *rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 4, 0, 4);
        rowColumn->setSpacing(0);
        auto *head = new QHBoxLayout;
        head->setSpacing(8);
        // Take-away is tested first, so a line marked toTake is orange even in a delivery order.
        const QColor fill = root.toTake ? chefColors::orange
            : m_order.orderType == OrderType::delivery ? chefColors::teal : chefColors::dineIn;
        head->addWidget(new ChefQtyBadge(chefItemQty(root.qty), fill, row));
        auto *name = new MyText(root.name, {.maxLines = 2}, row);
        // A card narrower than 120 would give a negative width; it becomes 0 instead.
        name->setFixedSize(std::max(0, static_cast<int>(nameWidth)), chefItemSide);
        head->addWidget(name);
        head->addStretch();
        if (root.imageUrl && !root.imageUrl->isEmpty()) {
            head->addWidget(new ChefItemPicture(*root.imageUrl, row));
        }
        rowColumn->addLayout(head);
        for (const ModifierLine &line : clusteredModifierLines(m_order, root)) {
            auto *indented = new QHBoxLayout;
            indented->setContentsMargins(chefItemModifierIndent, 0, 0, 0);
            indented->addWidget(chefModifierText(line, row));
            indented->addStretch();
            rowColumn->addLayout(indented);
        }
        column->addWidget(row);
    }
}

QList<ChefOrderItemsWidget::ModifierLine>
ChefOrderItemsWidget::modifierLines(const QList<ChefOrderItem> &lines)
{
    QList<ModifierLine> result;
    for (const ChefOrderItem &line : lines) {
        // A linear search rather than a map, which keeps the order of first meeting: Cheese 1,
        // Bacon 1, Cheese 2 gives Cheese 3, Bacon 1.
        auto same = std::find_if(result.begin(), result.end(),
                                 [&line](const ModifierLine &seen) { return seen.first == line.name; });
        if (same == result.end()) {
            result.append({line.name, line.qty});
        } else {
            same->second += line.qty;
        }
    }
    return result;
}

QList<ChefOrderItemsWidget::ModifierLine>
ChefOrderItemsWidget::clusteredModifierLines(const ChefOrder &order, const ChefOrderItem &root)
{
    QList<ModifierLine> loose;
    QList<ModifierLine> sets;
    // Clusters with an empty sub-set id become loose lines; each of the others becomes one line of
    // text. The two kinds are gathered apart so that the loose lines come first whatever the order
    // of the clusters.
    for (const auto &cluster : order.modifierClustersFor(root)) {
        // Plain references, not structured bindings: clang 14 (the fuzz build) cannot capture those.
        const QString &subSetId = cluster.first;
        const QList<ChefOrderItem> &lines = cluster.second;
        if (subSetId.isEmpty()) {
            loose = modifierLines(lines);
            continue;
        }
        // The head is the part chosen for the sub-set itself; its siblings hang under it.
        auto head = std::find_if(lines.begin(), lines.end(), [&subSetId](const ChefOrderItem &line) {
            return line.parentId.value_or(QString()) != subSetId;
        });
        // When every line names the sub-set as parent, the first one leads. This needs a cluster
        // with at least one line.
        if (head == lines.end()) {
            head = lines.begin();
        }
        QList<ChefOrderItem> others = lines;
        // The copy has the same order as lines, so the head's index is valid in both. It is taken
        // out before sorting, or it could be listed among its own parts.
        others.removeAt(head - lines.begin());
        std::stable_sort(others.begin(), others.end(), [](const ChefOrderItem &a, const ChefOrderItem &b) {
            return a.typeOrder != b.typeOrder ? a.typeOrder < b.typeOrder : a.name < b.name;
        });
        QStringList otherNames;
        for (const ChefOrderItem &other : others) {
            otherNames.append(other.name);
        }
        // A head Combo with the parts Cola and Fries reads "Combo: Cola, Fries"; without parts it
        // reads "Combo".
        const QString text = others.isEmpty() ? head->name
                                              : head->name + u": "_s + otherNames.join(u", "_s);
        // Only the head's quantity counts for the set, and one of 0 or less is shown as 1.
        // Quantities of the other parts are not shown.
        sets.append({text, head->qty > 0 ? head->qty : 1});
    }
    return loose + sets;
}

QList<ChefOrderItem> ChefOrderItemsWidget::statusTargets(const ChefOrder &order,
                                                         const ChefOrderItem &root)
{
    // Options win over the root: when there are some, the root's own id is not sent. A root with
    // neither options nor an id gives an empty list, and tapRow() then ignores the tap.
    QList<ChefOrderItem> modifiers = order.modifiersFor(root);
    if (!modifiers.isEmpty()) {
        return modifiers;
    }
    if (!root.memberSaleItemId.isEmpty()) {
        return {root};
    }
    return {};
}

// Gives "#12 - Burger" for a root with a sale line id and just "#12" for one without.
QString ChefOrderItemsWidget::rowTitle(const ChefOrderItem &root) const
{
    QString title = u"#"_s + m_order.no;
    if (!root.memberSaleItemId.isEmpty()) {
        title += u" - "_s + root.name;
    }
    return title;
}

void ChefOrderItemsWidget::tapRow(const ChefOrderItem &root)
{
    const QList<ChefOrderItem> targets = statusTargets(m_order, root);
    // The first target's status stands for the whole row. The empty test has to come first, as
    // first() needs an element.
    if (targets.isEmpty() || !chefItemTappable(targets.first().orderStatus)) {
        return;
    }
    // Lines still in paid can be moved on only in chef mode; the other tappable statuses pass in
    // every mode.
    if (targets.first().orderStatus == OrderStatus::paid && Utils::appMode() != AppMode::chef) {
        return;
    }
    detached(requestItemUpdateStatus(root), this);
}

// Takes root by value: the coroutine goes on after tapRow() has returned, when a reference could
// be dangling.
QCoro::Task<void> ChefOrderItemsWidget::requestItemUpdateStatus(ChefOrderItem root)
{
    QPointer<ChefOrderItemsWidget> self(this);
    // The tab decides the target, not the line's own status: the ready tab completes, any other
    // tab makes ready.
    const bool toCompleted = m_status == OrderStatus::ready;
    const OrderStatus target = toCompleted ? OrderStatus::completed : OrderStatus::ready;
    YesNoDialogOptions question;
    question.title = rowTitle(root);
    question.note = toCompleted
        ? Lang::get(u"completed"_s).toUpper() + u" "_s + Lang::get(u"transfer_to_status"_s).toLower()
        : Lang::get(u"transfer_the_order_to_ready_status"_s);
    const QString answer = co_await showYesNoDialog(question);
    // The grid may drop this card while the question is open, so self is tested before any member
    // is touched.
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    QStringList ids;
    for (const ChefOrderItem &line : statusTargets(m_order, root)) {
        ids.append(line.memberSaleItemId);
    }
    // The copy lives in the coroutine's frame, so the request has its order even if the card goes
    // meanwhile.
    const ChefOrder order = m_order;
    co_await order.requestItemUpdateStatus(ids, target);
    // Only completing calls the refresh callback, and that callback may be empty.
    if (self && toCompleted && m_onRefresh) {
        m_onRefresh();
    }
}

QCoro::Task<void> ChefOrderItemsWidget::askBill()
{
    // The question is all there is: a bill print from here is not wanted yet.
    YesNoDialogOptions question;
    question.title = u"#"_s + m_order.no;
    question.note = u"Захиалгын билл хэвлэх үү"_s;
    co_await showYesNoDialog(question);
}

#include "chefOrderItemsWidget.moc"
