/*
 * Lets the user pick a product group and a category from chips, and completes with the pair.
 * GroupCategoryFilter holds the rules without any widgets: it gathers the names from the products
 * and changes the choice on a tap. GroupCategorySheet draws that state; a chip tap changes the
 * filter first, and a queued redraw then rebuilds both sets of chips from it. The clear button
 * empties the choice and leaves the sheet open, while the choose button answers with the choice as
 * it stands.
 */
#include "components/modals/groupCategoryFilterModal.h"

#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/screen.h"
#include "components/widgets/filterChip.h"
#include "components/widgets/myText.h"
#include "core/fonts.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "components/widgets/optionFlowLayout.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int filterSheetHeaderHeight = 70;
constexpr int filterBarHeight = 80;
constexpr qreal filterSheetShare = 0.7;

class GroupCategorySheet : public ListSheet {
public:
    GroupCategorySheet(GroupCategoryFilter filter, QWidget *header)
        : ListSheet(header, filterSheetHeaderHeight), m_filter(std::move(filter))
    {
        setCentredColumn(false);
        // The bar lies over the rows, its top edge 90 above the sheet's bottom (80 high, raised by
        // 10); a padding of 98 keeps the last chips 8 clear of it.
        setBottomPadding(filterBarHeight + 18);
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 8, 0, 8);
        column->setSpacing(0);
        auto *groupsCaption = new MyText(QString());
        auto *categoriesCaption = new MyText(QString());
        screen::translated(body, [groupsCaption, categoriesCaption] {
            groupsCaption->setText(Lang::get(u"menu_category"_s));
            categoriesCaption->setText(Lang::get(u"product_category"_s));
        });
        m_groupChips = new QWidget;
        m_categoryChips = new QWidget;
        new OptionFlowLayout(m_groupChips, 8);
        new OptionFlowLayout(m_categoryChips, 8);
        column->addWidget(groupsCaption);
        column->addSpacing(12);
        column->addWidget(m_groupChips);
        column->addSpacing(24);
        column->addWidget(categoriesCaption);
        column->addSpacing(12);
        column->addWidget(m_categoryChips);
        rows()->addWidget(body);
        rows()->addStretch(1);
        // resizeEvent uses m_bar unchecked, so the bar has to exist before the sheet is first
        // resized.
        m_bar = buildBar();
        redraw();
    }

    QSize sizeHint() const override
    {
        return {columnWidth, int(utils::getScreenHeight(nullptr) * filterSheetShare)};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        ListSheet::resizeEvent(event);
        // The bar is in no layout, so it is placed by hand at each resize: in a sheet 700 high it
        // starts at 610. Raising it keeps it above the scrolled rows.
        m_bar->setGeometry(0, height() - filterBarHeight - 10, width(), filterBarHeight);
        m_bar->raise();
    }

private:
    QWidget *buildBar()
    {
        auto *bar = new QWidget(this);
        // A plain child widget paints no background of its own, and the chips would show through
        // the bar.
        bar->setAutoFillBackground(true);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, Theme::colors().background);
        bar->setPalette(palette);
        auto *shadow = new QGraphicsDropShadowEffect(bar);
        shadow->setColor(QColor(0, 0, 0, 26));
        shadow->setBlurRadius(10);
        shadow->setOffset(0, 0);
        bar->setGraphicsEffect(shadow);
        auto *layout = new QHBoxLayout(bar);
        layout->setContentsMargins(16, 0, 16, 0);
        auto *clear = new QPushButton;
        clear->setFlat(true);
        clear->setCursor(Qt::PointingHandCursor);
        // This redraw can run at once, unlike the one after a chip tap, because the clear button
        // is not among the widgets it deletes.
        connect(clear, &QPushButton::clicked, this, [this] {
            m_filter.clear();
            redraw();
        });
        // The choice is read at the tap. With nothing chosen it still answers a
        // GroupCategoryChoice, an empty one, which the caller can tell from a dismissal.
        auto *choose = new NextButton([this] { answer(QVariant::fromValue(m_filter.choice())); }, Lang::get(u"choose"_s),
                                      {.leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
        screen::translated(bar, [clear, choose] {
            clear->setText(Lang::get(u"delete"_s));
            choose->setTitle(Lang::get(u"choose"_s).toUpper());
        });
        layout->addWidget(clear);
        layout->addStretch(1);
        layout->addWidget(choose, 1, Qt::AlignVCenter);
        return bar;
    }

    // Both sets are rebuilt even if one was tapped, as the chosen group decides which categories
    // are offered.
    void redraw()
    {
        fillChips(m_groupChips, m_filter.groups(), m_filter.choice().group,
                  [this](const QString &name) { m_filter.tapGroup(name); });
        fillChips(m_categoryChips, m_filter.categories(), m_filter.choice().category,
                  [this](const QString &name) { m_filter.tapCategory(name); });
    }

    template <typename Tap>
    void fillChips(QWidget *holder, const QStringList &names, const std::optional<QString> &chosen, Tap tap)
    {
        QLayout *flow = holder->layout();
        // takeAt() gives up ownership of the item, so the widget and the item are both deleted
        // here, the item last because it is what leads to the widget.
        while (QLayoutItem *item = flow->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString &name : names) {
            // An empty optional equals no string, not even an empty one, so the chip of the
            // nameless category is marked only when it was really chosen.
            auto *chip = new FilterChip(groupCategoryChipText(name), chosen == name, holder);
            // The redraw waits for the event loop: it removes the chip being tapped.
            connect(chip, &QAbstractButton::clicked, this, [this, tap, name] {
                tap(name);
                QMetaObject::invokeMethod(this, [this] { redraw(); }, Qt::QueuedConnection);
            });
            flow->addWidget(chip);
        }
    }

    GroupCategoryFilter m_filter;
    QWidget *m_groupChips = nullptr;
    QWidget *m_categoryChips = nullptr;
    QWidget *m_bar = nullptr;
};

}  // namespace

// Groups are kept by name, in the order first met, and categories as pairs of group id and name. A
// product without a group id adds neither. The choice handed in may come from an earlier product
// list, so its category is checked once the lists are complete.
GroupCategoryFilter::GroupCategoryFilter(const QList<Product> &products, GroupCategoryChoice choice)
    : m_choice(std::move(choice))
{
    for (const Product &product : products) {
        const QString groupId = product.groupId.value_or(QString());
        const QString groupName = product.groupName.value_or(QString());
        if (!groupName.isEmpty() && product.groupId) {
            // A name met again keeps its place and takes the later id.
            auto found = std::find_if(m_groups.begin(), m_groups.end(),
                                      [&groupName](const auto &group) { return group.first == groupName; });
            if (found == m_groups.end()) {
                m_groups.append({groupName, groupId});
            } else {
                found->second = groupId;
            }
        }
        const std::pair<QString, QString> category{groupId, product.categoryName};
        // Products g1/Tea, g2/Tea and g1/Tea leave two pairs, since the same name under another
        // group is a separate category.
        if (!groupId.isEmpty() && !m_categories.contains(category)) {
            m_categories.append(category);
        }
    }
    dropStaleCategory();
}

QStringList GroupCategoryFilter::groups() const
{
    QStringList names;
    for (const auto &group : m_groups) {
        names.append(group.first);
    }
    return names;
}

// Gives nothing both when no group is chosen and when the chosen name is not among the products;
// categories() then treats the two alike.
std::optional<QString> GroupCategoryFilter::selectedGroupId() const
{
    if (!m_choice.group) {
        return std::nullopt;
    }
    for (const auto &group : m_groups) {
        if (group.first == *m_choice.group) {
            return group.second;
        }
    }
    return std::nullopt;
}

// Within a group the stored pairs are already unique. Without one, a name shared by groups must be
// listed once: from g1/Tea, g2/Tea and g2/Cake, no group gives Tea and Cake, and g1 gives Tea
// alone.
QStringList GroupCategoryFilter::categories() const
{
    const std::optional<QString> groupId = selectedGroupId();
    QStringList names;
    for (const auto &category : m_categories) {
        if (groupId ? category.first == *groupId : !names.contains(category.second)) {
            names.append(category.second);
        }
    }
    return names;
}

// Keeps the rule that a chosen category is one of those on offer; otherwise the sheet could answer
// with a category that has no chip. With g2 and Cake chosen, moving to g1, which has Tea alone,
// drops Cake.
void GroupCategoryFilter::dropStaleCategory()
{
    if (m_choice.category && !categories().contains(*m_choice.category)) {
        m_choice.category.reset();
    }
}

// A second tap on the chosen group lifts it. The category then survives, because the list without
// a group holds the names of all groups.
void GroupCategoryFilter::tapGroup(const QString &name)
{
    if (m_choice.group == name) {
        m_choice.group.reset();
    } else {
        m_choice.group = name;
    }
    dropStaleCategory();
}

void GroupCategoryFilter::tapCategory(const QString &name)
{
    if (m_choice.category == name) {
        m_choice.category.reset();
    } else {
        m_choice.category = name;
    }
    dropStaleCategory();
}

void GroupCategoryFilter::clear()
{
    m_choice = {};
}

// Changes the caption alone: taps and the answer still carry the empty name.
QString groupCategoryChipText(const QString &category)
{
    return category.isEmpty() ? u"Ангилалгүй"_s : category;
}

QCoro::Task<std::optional<GroupCategoryChoice>> showGroupCategoryFilterModal(
    QWidget *context, std::optional<QString> category, std::optional<QString> group,
    QList<Product> products)
{
    Q_UNUSED(context);  // every sheet opens on the root navigator
    auto *header = new ModalAppBar(QString());
    screen::translated(header, [header] { header->setTitle(Lang::get(u"filter"_s)); });
    // The choice is built group first although the parameters come category first; both have the
    // same type, so a swap would compile unnoticed.
    auto *sheet = new GroupCategorySheet(GroupCategoryFilter(products, {group, category}), header);
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // A dismissed sheet's answer holds no GroupCategoryChoice; without this test value() would
    // return a default one, which reads as a cleared filter.
    if (!answer.canConvert<GroupCategoryChoice>()) {
        co_return std::nullopt;
    }
    co_return answer.value<GroupCategoryChoice>();
}
