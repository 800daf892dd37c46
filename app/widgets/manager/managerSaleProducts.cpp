/*
 * Shows what a branch sold on one day, grouped by category, with totals in the footer and a
 * category filter in the app bar. The page's state is the parsed lines in m_products and the
 * chosen keys in m_selected; rows, totals, chips and the filter mark are derived from these two. A
 * new answer enters through showAnswer and a new choice through setSelectedCategories, and both
 * then run showChips and showProducts. Changing either value without those two calls leaves the
 * page out of step with it.
 */
#include "widgets/manager/managerSaleProducts.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/lists/chipKeysModel.h"
#include "components/lists/followRows.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/screen.h"
#include "components/widgets/filterChip.h"
#include "components/widgets/myText.h"
#include "components/widgets/optionFlowLayout.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int productDays = 62;
constexpr int chipRowHeight = 40;
const QColor filterAccent(0xF4, 0x84, 0x1A);

// The filter icon: in the accent with a dot while categories are chosen.
MyIconButton *filterIcon(bool active, std::function<void()> onTap)
{
    auto *button = new MyIconButton({.icon = Icons::filter,
                                     .iconColor = active ? std::optional<QColor>(filterAccent) : std::nullopt,
                                     .onTap = std::move(onTap)});
    if (active) {
        button->setObjectName(u"saleFilterActive"_s);
        // showChips looks this child up by name to tell whether the button in the bar is the
        // marked one. Under another name the button would count as unmarked, and be made anew on
        // each call while a filter is set.
        auto *dot = new QWidget(button);
        dot->setObjectName(u"filterDot"_s);
        // The colour repeats filterAccent as text, so the two must change together. The radius is
        // half the dot's size, which makes it round.
        dot->setStyleSheet(u"background: #F4841A; border-radius: 4px;"_s);
        // The dot ends 10 pixels short of the hinted right edge: a hint 48 wide puts it at x 30 to
        // 38.
        dot->setGeometry(button->sizeHint().width() - 18, 10, 8, 8);
        // Without this the dot would swallow taps that land on it instead of leaving them to the
        // button.
        dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return button;
}

// A chosen category: its name and a delete mark, in the accent.
Button *categoryChip(const QString &key, std::function<void()> onDelete)
{
    QColor fill = filterAccent;
    fill.setAlphaF(0.1);
    QColor border = filterAccent;
    border.setAlphaF(0.4);
    auto *chip = new Button(std::move(onDelete), {.title = key,
                                                  .backgroundColor = fill,
                                                  .fontSize = 12,
                                                  .lineHeight = 16,
                                                  .titlePadding = QMargins(10, 4, 0, 4),
                                                  .trailingIcon = Icons::close,
                                                  .trailingIconColor = filterAccent,
                                                  .trailingIconSize = 16,
                                                  .trailingPadding = QMargins(4, 4, 8, 4),
                                                  .borderRadius = 16,
                                                  .borderColor = border,
                                                  .borderWidth = 1,
                                                  .borderStyle = BorderStyle::solid});
    chip->setAccessibleName(key);
    return chip;
}

}  // namespace

namespace saleProducts {

// The key serves as group id, header title and chip text alike. A category really named "-" shares
// its group with the lines that have none.
QString categoryKey(const ReportBranchSaleProduct &product)
{
    return product.categoryName.isEmpty() ? u"-"_s : product.categoryName;
}

// Lines of a category need not be adjacent: categories A, B, A give the keys A, B.
QStringList allCategories(const QList<ReportBranchSaleProduct> &products)
{
    QStringList keys;
    for (const ReportBranchSaleProduct &product : products) {
        if (!keys.contains(categoryKey(product))) {
            keys.append(categoryKey(product));
        }
    }
    return keys;
}

QList<ReportBranchSaleProduct> filtered(const QList<ReportBranchSaleProduct> &products, const QStringList &chosen)
{
    // A choice trimmed down to nothing therefore brings back the full list, not an empty page.
    if (chosen.isEmpty()) {
        return products;
    }
    QList<ReportBranchSaleProduct> kept;
    for (const ReportBranchSaleProduct &product : products) {
        if (chosen.contains(categoryKey(product))) {
            kept.append(product);
        }
    }
    return kept;
}

// The order comes from the choice, not from the lines, so the remaining chips keep their places:
// B, C, A against lines of A and B gives B, A.
QStringList trimmed(const QStringList &chosen, const QList<ReportBranchSaleProduct> &products)
{
    const QStringList present = allCategories(products);
    QStringList kept;
    for (const QString &key : chosen) {
        if (present.contains(key)) {
            kept.append(key);
        }
    }
    return kept;
}

double totalQty(const QList<ReportBranchSaleProduct> &products)
{
    double total = 0;
    for (const ReportBranchSaleProduct &product : products) {
        total += product.qty;
    }
    return total;
}

QString qtyText(double qty)
{
    return ExtendedDouble::toMoney(qty) + u" ш"_s;
}

// Makes one pass per category over the full list. Lines x (A, 2), y (B, 1), z (A, 3) become header
// A with 5, x, z, then header B with 1, y.
QList<ReportRow> rows(const QList<ReportBranchSaleProduct> &products)
{
    QList<ReportRow> rows;
    for (const QString &key : allCategories(products)) {
        // The one-key list is never empty, so filtered() does not fall into its "nothing chosen"
        // case here.
        const QList<ReportBranchSaleProduct> group = filtered(products, {key});
        rows.append(ReportRow{.id = u"category/"_s + key,
                     .title = key,
                     .trailing = Lang::get(u"total_quantity"_s) + u": "_s + qtyText(totalQty(group)),
                     .isHeader = true});
        for (int i = 0; i < group.size(); ++i) {
            // The index in the id keeps two lines of the same name within a category apart.
            rows.append(ReportRow{.id = key + u'/' + QString::number(i) + u'/' + group.at(i).name,
                         .title = group.at(i).name,
                         .trailing = qtyText(group.at(i).qty),
                         .groupSize = int(group.size()),
                         .groupIndex = i});
        }
    }
    return rows;
}

}  // namespace saleProducts

// Both lists are taken by value because the coroutine still needs them after the caller's own may
// have changed or gone. The chips edit a working copy, so a dismissed sheet leaves the caller's
// choice as it was.
QCoro::Task<std::optional<QStringList>> saleCategoryFilterSheet(QStringList categories, QStringList chosen)
{
    // Shared by the chip handlers, the "remove all" handler and this coroutine, which reads it
    // after the sheet has answered.
    auto working = std::make_shared<QStringList>(std::move(chosen));
    auto *removeAll = new Button({}, {.title = Lang::get(u"remove_all"_s), .fontSize = 14});
    auto *sheet = new ListSheet(new ModalAppBar(Lang::get(u"category"_s), {.trailing = removeAll}), 70);
    sheet->setHeaderInColumn(true);
    auto *chips = new QWidget;
    new OptionFlowLayout(chips, 8);
    QList<FilterChip *> marks;
    for (const QString &key : categories) {
        auto *chip = new FilterChip(key, working->contains(key), chips);
        chips->layout()->addWidget(chip);
        marks.append(chip);
    }
    const auto showRemoveAll = [removeAll, working] { removeAll->setVisible(!working->isEmpty()); };
    for (FilterChip *chip : marks) {
        QObject::connect(chip, &QAbstractButton::toggled, chip, [chip, working, showRemoveAll](bool on) {
            // Removing first rules out a duplicate when the key is added again. A key unticked and
            // ticked again moves to the end: A, B becomes B, A.
            working->removeAll(chip->text());
            if (on) {
                working->append(chip->text());
            }
            showRemoveAll();
        });
    }
    QObject::connect(removeAll, &QAbstractButton::clicked, sheet, [marks, working, showRemoveAll] {
        for (FilterChip *chip : marks) {
            // Unchecking a checked chip emits toggled, so its own handler takes the key out of the
            // working list.
            chip->setChecked(false);
        }
        // Also drops chosen keys that have no chip in this sheet, which the loop above cannot
        // reach.
        working->clear();
        showRemoveAll();
    });
    // No chip has toggled yet, so the button's first state has to be set by hand.
    showRemoveAll();
    sheet->rows()->addWidget(chips);
    sheet->rows()->addSpacing(16);
    sheet->rows()->addWidget(new NextButton([sheet] { sheet->answer(true); }, Lang::get(u"choose"_s)));
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // An invalid answer means the sheet was dismissed. Pressing "choose" with nothing ticked
    // returns an empty list instead, which clears the filter.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return *working;
}

ManagerSaleProducts::ManagerSaleProducts(QString branchId, QWidget *parent)
    : DaySummary(std::move(branchId),
                 {.titleKey = u"sales_product"_s,
                  .daysCount = productDays,
                  .request = [](QDateTime date, QString branchId) {
                      return ReportBranchSaleProduct::request(date, branchId);
                  },
                  .show = [this](const MyResult &result) { return showAnswer(result); }},
                 parent)
{
    setObjectName(u"managerSaleProducts"_s);
    m_chips = new QScrollArea;
    // m_chips is kept as a plain QWidget, so the scroll settings need the concrete type back; the
    // cast holds because the object was made just above.
    auto *scroll = static_cast<QScrollArea *>(m_chips);
    // The extra 8 matches the row's bottom margin, leaving the chips the full chipRowHeight.
    scroll->setFixedHeight(chipRowHeight + 8);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(u"background: transparent;"_s);
    auto *row = new QWidget;
    m_chipRow = new QHBoxLayout(row);
    m_chipRow->setContentsMargins(0, 0, 0, 8);
    m_chipRow->setSpacing(8);
    // The stretch stays last and pushes the chips to the left; chips are inserted at their model
    // index, in front of it.
    m_chipRow->addStretch();
    scroll->setWidget(row);
    aboveList()->addWidget(m_chips);
    m_chipKeys = new ChipKeysModel(this);
    // From here on chips are added and removed by changing m_chipKeys. Layout position,
    // m_chipWidgets index and model row must stay equal, as both handlers use one index for all
    // three.
    lists::followRows(
        m_chipKeys, this,
        [this](int first, int last) {
            for (int at = first; at <= last; ++at) {
                const QString key = m_chipKeys->record(at);
                // The chip remembers its key and not its position, because positions shift when
                // other chips go.
                QWidget *chip = categoryChip(key, [this, key] {
                    QStringList selected = m_selected;
                    selected.removeAll(key);
                    setSelectedCategories(selected);
                });
                m_chipRow->insertWidget(at, chip);
                m_chipWidgets.insert(at, chip);
            }
        },
        [this](int first, int last) {
            // A chip may be the one whose tap got here: it goes once the tap is over.
            for (int at = last; at >= first; --at) {
                // Going from last to first keeps the lower positions valid while widgets are taken
                // out.
                QWidget *chip = m_chipWidgets.takeAt(at);
                m_chipRow->removeWidget(chip);
                chip->hide();
                chip->deleteLater();
            }
        },
        [](int, int) {});  // a chip is its key: a kept key has nothing new to show
    screen::translated(this, [this] { retranslate(); });
    // With m_filterButton still null, this first call also puts the filter button in the bar.
    showChips();
}

// Filters the lines already held, without a new request. Keys are not checked against the lines
// here; trimming happens when an answer arrives.
void ManagerSaleProducts::setSelectedCategories(QStringList selected)
{
    m_selected = std::move(selected);
    showChips();
    showProducts();
}

// Returns the error text, or an empty string on success. A failed answer returns early, so the
// earlier lines and choice stay.
QString ManagerSaleProducts::showAnswer(const MyResult &result)
{
    Parsed<QList<ReportBranchSaleProduct>> products = dataReportBranchSaleProducts(result);
    if (!products) {
        return products.error().message();
    }
    m_products = std::move(products).value();
    // A category chosen on one day may be absent on the next. Left in the choice, it could filter
    // out every line.
    m_selected = saleProducts::trimmed(m_selected, m_products);
    showChips();
    showProducts();
    return {};
}

void ManagerSaleProducts::showProducts()
{
    list()->model()->assign(saleProducts::rows(saleProducts::filtered(m_products, m_selected)));
    // The footer counts the filtered lines, so it has to follow each change of the list.
    retranslate();
}

void ManagerSaleProducts::showChips()
{
    m_chipKeys->assign(m_selected);
    m_chips->setVisible(!m_selected.isEmpty());
    // The filter mark shows a dot while something is chosen: the bar takes a new mark only then.
    const bool marked = m_filterButton && m_filterButton->findChild<QWidget *>(u"filterDot"_s);
    // Going from one chosen category to two leaves the button alone; going from none to one, or
    // back, replaces it.
    if (!m_filterButton || marked != !m_selected.isEmpty()) {
        m_filterButton = filterIcon(!m_selected.isEmpty(), [this] { detached(openFilterSheet(), this); });
        m_filterButton->setAccessibleName(Lang::get(u"filter"_s));
        appBar()->setActions({m_filterButton});
    }
}

void ManagerSaleProducts::retranslate()
{
    const QList<ReportBranchSaleProduct> shown = saleProducts::filtered(m_products, m_selected);
    footerStart()->setText(QString::number(shown.size()) + u' ' + Lang::get(u"type"_s).toLower());
    footerEnd()->setText(Lang::get(u"all"_s) + u": "_s + saleProducts::qtyText(saleProducts::totalQty(shown)));
    if (m_filterButton) {
        m_filterButton->setAccessibleName(Lang::get(u"filter"_s));
    }
}

QCoro::Task<void> ManagerSaleProducts::openFilterSheet()
{
    // The page may be destroyed while the sheet is open, so it is checked before the result is
    // applied.
    const QPointer<ManagerSaleProducts> self(this);
    const QStringList categories = saleProducts::allCategories(m_products);
    const QStringList selected = m_selected;
    const std::optional<QStringList> chosen = co_await saleCategoryFilterSheet(categories, selected);
    if (self && chosen) {
        setSelectedCategories(*chosen);
    }
}
