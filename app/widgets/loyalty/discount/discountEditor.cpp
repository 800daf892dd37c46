/*
 * Holds one discount record that the rows show and the steps change. A step opens a dialog or
 * sheet, waits for its answer, writes the result into m_discount and calls redraw(), which reads
 * the record back into the rows; the rows keep no values of their own. m_target, set from the
 * record or by a tab, decides which target rows are visible and what check() asks for. m_branches
 * and m_products mirror the record's choices in the form the sheets work on, so a change to one
 * side has to be carried to the other. A screen can go away during a wait, so the steps look at a
 * QPointer before they touch members again.
 */
#include "widgets/loyalty/discount/discountEditor.h"

#include "components/buttons/button.h"
#include "components/dialogs/dateDialog.h"
#include "components/dialogs/timeOfDayPicker.h"
#include "components/icons/icons.h"
#include "components/modals/textFieldModal.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/mySwitch.h"
#include "core/colorContrast.h"
#include "core/detached.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/common/catalogue/branchModal.h"
#include "widgets/loyalty/discount/weekdaysDialog.h"
#include "widgets/products/productsOpeners.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {

constexpr int tabsMoveMs = 200;

// Mixes channel by channel in a straight line, alpha included: share 0 gives `from`, share 1 gives
// `to`, and a red going from 0.2 to 1.0 at share 0.5 comes out as 0.6. The share has to stay
// within 0 to 1, or a channel can leave the range fromRgbF takes.
QColor blend(const QColor &from, const QColor &to, qreal share)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * share);
}

// The inverse of timeOf() for whole minutes: 9:30 becomes 9 h + 30 min, a length of 570 minutes
// counted from midnight.
std::chrono::microseconds hoursOf(TimeOfDay time)
{
    return std::chrono::hours(time.hour) + std::chrono::minutes(time.minute);
}

// Splits a length since midnight into clock parts: 570 minutes give 570 / 60 = 9 and 570 % 60 =
// 30, so 9:30. The cast drops seconds and smaller parts, and nothing wraps at a full day.
TimeOfDay timeOf(std::chrono::microseconds duration)
{
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(duration).count();
    return {int(minutes / 60), int(minutes % 60)};
}

}  // namespace

DiscountEditor::DiscountEditor(Mode mode, std::shared_ptr<Discount> discount, DataProvider &provider, QWidget *parent)
    : LoyaltyEditor(mode, u"product_discount"_s, parent), m_provider(provider), m_discount(std::move(discount))
{
    setObjectName(isCreate() ? u"discountCreate"_s : u"discountDetail"_s);
    // Limits the length to three characters, not their kind. Only the create screen hands it to
    // the percent field.
    m_percentLimit = new QRegularExpressionValidator(QRegularExpression(u"^.{0,3}$"_s), this);
    if (!isCreate()) {
        // The record holds links, while the branch sheet works on Branch objects, so each link
        // gets one carrying just the id and the name. The sheet can then show what is already
        // linked.
        for (const DiscountBranch &link : std::as_const(m_discount->branches)) {
            auto branch = std::make_shared<Branch>();
            branch->id = link.branchId;
            branch->name = link.branchName;
            m_branches.append(branch);
        }
        // The record stores no target type, so it is read off the filled ids. A group or category
        // wins over a product, and a record with none of them stays on the product tab, the
        // default of m_target.
        if (!m_discount->groupId.isEmpty() || !m_discount->categoryId.isEmpty()) {
            m_target = DiscountTargetType::groupCategory;
        } else if (!m_discount->productId.isEmpty()) {
            // The sheet needs the Product itself and the record has only its id. If the catalogue
            // is not loaded yet, m_products stays empty and the productsChanged handler below
            // fills it.
            for (const std::shared_ptr<Product> &product : provider.products()) {
                if (product->id == m_discount->productId) {
                    m_products.append(product);
                    break;
                }
            }
        }
    }

    addWidget(buildTargetTabs());
    // Turns a member step into a row callback: the tap calls the coroutine on this editor and
    // hands the task to detached(), as a plain callback cannot await it. monthDialog() takes an
    // argument and so has its own lambdas.
    const auto run = [this](auto step) { return [this, step] { detached((this->*step)(), this); }; };
    m_rows.insert(u"name"_s, addRow(u"name"_s, u"name"_s, run(&DiscountEditor::editName), false, isCreate() ? 1 : 4));
    m_rows.insert(u"branch"_s, addRow(u"branch"_s, u"branch"_s, run(&DiscountEditor::editBranches), false, 8));
    m_rows.insert(u"start_date"_s, addRow(u"start_date"_s, u"start_date"_s, [this] { detached(monthDialog(1), this); }));
    m_rows.insert(u"end_date"_s, addRow(u"end_date"_s, u"end_date"_s, [this] { detached(monthDialog(2), this); }));
    m_rows.insert(u"weekdays"_s, addRow(u"weekdays"_s, u"Долоо хоног"_s, run(&DiscountEditor::editWeekdays), true));
    // Both time rows run the same step, because timeDialog() asks for the start and then the end,
    // whichever row was tapped.
    m_rows.insert(u"timeToStart"_s, addRow(u"timeToStart"_s, u"timeToStart"_s, run(&DiscountEditor::timeDialog)));
    m_rows.insert(u"timeToEnd"_s, addRow(u"timeToEnd"_s, u"timeToEnd"_s, run(&DiscountEditor::timeDialog)));
    m_rows.insert(u"product"_s, addRow(u"product"_s, u"product"_s, run(&DiscountEditor::editProduct)));
    // The two price rows have no step. One shows the price copied from the chosen product, the
    // other what discountedPrice() works out, so they change through the product and percent rows.
    m_rows.insert(u"product_price"_s, addRow(u"product_price"_s, u"product_price"_s, {}));
    m_rows.insert(u"discounted_price"_s, addRow(u"discounted_price"_s, u"discounted_price"_s, {}));
    m_rows.insert(u"menu_category"_s, addRow(u"menu_category"_s, u"menu_category"_s, run(&DiscountEditor::editGroup)));
    m_rows.insert(u"product_category"_s,
                  addRow(u"product_category"_s, u"product_category"_s, run(&DiscountEditor::editCategory)));
    m_rows.insert(u"percent"_s, addRow(u"percent"_s, u"percent"_s, run(&DiscountEditor::editPercent)));

    // Writes straight into the record and needs no redraw, as no other row depends on the switch.
    m_active = new MySwitch(m_discount->isActive, [this](bool on) { m_discount->isActive = on; });
    m_active->setObjectName(u"discountActive"_s);
    // The switch's own width: the row gives its trailing element none unless told.
    m_activeRow = new DefaultTile({.trailing = m_active,
                                   .trailingWidth = qreal(m_active->sizeHint().width()),
                                   .margin = QMargins(0, 0, 0, 8),
                                   .padding = QMargins(0, 12, 0, 12)});
    m_activeRow->setObjectName(u"active"_s);
    addWidget(m_activeRow);

    // The product rows name products of the catalogue, which may come after the screen.
    connect(&provider, &DataProvider::productsChanged, this, [this] {
        // Fills m_products only while it is empty, so a product already found or picked in the
        // sheet is not added a second time when the catalogue changes again.
        if (!m_discount->productId.isEmpty() && m_products.isEmpty()) {
            for (const std::shared_ptr<Product> &product : m_provider.products()) {
                if (product->id == m_discount->productId) {
                    m_products.append(product);
                }
            }
        }
        // Needed even when nothing was added: productName() looks the name up in the catalogue at
        // each redraw, so a late or changed catalogue shows up only through this call.
        redraw();
    });
    finishBuilding();
    // The tabs were built without their chosen and unchosen colours. This puts them in the final
    // state at once, with no movement when the screen opens; it needs the animation that
    // buildTargetTabs() made.
    highlightTabs(false);
}

// Makes the two tabs and the animation that colours them. The buttons start with a plain look, and
// the valueChanged handler is the one place that marks the chosen tab, so highlightTabs() must run
// once after building. Icons appear on the edit screen only.
QWidget *DiscountEditor::buildTargetTabs()
{
    auto *tabs = new QWidget;
    tabs->setObjectName(u"discountTargets"_s);
    auto *row = new QHBoxLayout(tabs);
    row->setContentsMargins(0, 0, 0, 16);
    row->setSpacing(8);
    const auto tab = [this](DiscountTargetType type, QChar icon) {
        // The title is made with the button; a language change sets it again.
        ButtonOptions look{.title = Lang::get(type == DiscountTargetType::product ? u"product"_s : u"menu_category"_s),
                           .mainAxisAlignment = MainAxisAlignment::center,
                           .mainAxisSize = MainAxisSize::max};
        if (!isCreate()) {
            look.leadingIcon = icon;
        }
        auto *button = new Button([this, type] { onTargetTypeChanged(type); }, look);
        button->setObjectName(type == DiscountTargetType::product ? u"target-product"_s : u"target-groupCategory"_s);
        return button;
    };
    m_productTab = tab(DiscountTargetType::product, Icons::store);
    m_groupTab = tab(DiscountTargetType::groupCategory, Icons::category);
    // Equal stretch factors let the two tabs share the width evenly, however long their titles
    // are.
    row->addWidget(m_productTab, 1);
    row->addWidget(m_groupTab, 1);
    m_tabsMove = new QVariantAnimation(this);
    m_tabsMove->setDuration(tabsMoveMs);
    m_tabsMove->setStartValue(0.0);
    m_tabsMove->setEndValue(1.0);
    // Colours both tabs for one moment of the move. The chosen tab is read from m_target on every
    // step, so m_target must hold the new type before the animation starts. Theme colours are read
    // here too, not stored, so the next run picks up a changed theme.
    connect(m_tabsMove, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const qreal share = value.toReal();
        const bool product = m_target == DiscountTargetType::product;
        // The primary fill, or the accent where the theme's primary does not stand out.
        const QColor on = readableOn(Theme::colors().background, Theme::colors().primary, kitColors::accent, 3.0);
        const QColor off = Theme::colors().onBackground;
        // White on the primary fill, unless the dark theme's primary is too light for it.
        const QColor chosenText = readableOn(on, Qt::white, Theme::colors().background, 4.5);
        const auto look = [&](Button *button, bool chosen, QChar icon) {
            // The tabs run in opposite directions with the same share. At 0 the chosen tab still
            // has the unchosen fill and the other the chosen one; at 0.25 each is a quarter of the
            // way; at 1 they have swapped.
            ButtonOptions options{.backgroundColor = chosen ? blend(off, on, share) : blend(on, off, share),
                                  .fontColor = chosen ? blend(Theme::colors().outline, chosenText, share)
                                                      : blend(chosenText, Theme::colors().outline, share),
                                  .mainAxisAlignment = MainAxisAlignment::center,
                                  .mainAxisSize = MainAxisSize::max,
                                  .borderColor = Theme::colors().outline,
                                  .borderWidth = 1,
                                  .borderStyle = BorderStyle::solid};
            // The options are built anew on every step, so the icon has to be given again, in the
            // same mixed colour as the text.
            if (!isCreate()) {
                options.leadingIcon = icon;
                options.leadingIconColor = options.fontColor;
            }
            button->restyle(options);
        };
        look(m_productTab, product, Icons::store);
        look(m_groupTab, !product, Icons::category);
    });
    return tabs;
}

// Shows the tabs for the current m_target, either moving over tabsMoveMs or at once.
void DiscountEditor::highlightTabs(bool animate)
{
    // Qt ignores start() on a running animation, so a second tap during a move would not begin a
    // new one without this stop.
    m_tabsMove->stop();
    if (animate) {
        m_tabsMove->start();
        return;
    }
    m_tabsMove->setCurrentTime(tabsMoveMs);
    // Setting the time reports a value only when it differs from the last one. After a finished
    // move the value is already 1.0, so the signal is sent by hand to make sure the tabs are
    // coloured.
    Q_EMIT m_tabsMove->valueChanged(1.0);
}

Button *DiscountEditor::targetTab(DiscountTargetType type) const
{
    return type == DiscountTargetType::product ? m_productTab : m_groupTab;
}

// Empties the fields of the target not chosen and leaves those of the chosen one. Tapping the
// product tab while it is current keeps the product and clears group and category, which are not
// its own.
void DiscountEditor::onTargetTypeChanged(DiscountTargetType type)
{
    // Compared before m_target is overwritten; afterwards the two would be equal and the tabs
    // would not move.
    const bool moved = type != m_target;
    m_target = type;
    if (type == DiscountTargetType::product) {
        m_discount->groupId.clear();
        m_discount->groupName.clear();
        m_discount->categoryId.clear();
        m_discount->categoryName.clear();
        m_chosenGroup.reset();
    } else {
        m_discount->productId.clear();
        m_discount->productPrice = 0;
        // Cleared along with the id, so the product sheet does not open with the dropped product
        // still in its list.
        m_products.clear();
    }
    highlightTabs(moved);
    redraw();
}

// The record keeps the product's id and price but this editor takes the name from the catalogue.
// The answer is empty when no product is chosen, and also while the catalogue does not hold the
// id.
QString DiscountEditor::productName() const
{
    if (m_discount->productId.isEmpty()) {
        return {};
    }
    for (const std::shared_ptr<Product> &product : m_provider.products()) {
        if (product->id == m_discount->productId) {
            return product->name;
        }
    }
    return {};
}

// Writes the whole record into the rows, with texts in the current language, so a step can change
// several fields and call this once. It changes only widgets, never the record.
void DiscountEditor::redraw()
{
    // Until the constructor has added rows there is nothing to write to; looking a name up in the
    // empty hash would give a default Row, not a built one.
    if (m_rows.isEmpty()) {
        return;
    }
    const Discount &d = *m_discount;
    const bool product = m_target == DiscountTargetType::product;
    m_productTab->setTitle(Lang::get(u"product"_s));
    m_groupTab->setTitle(Lang::get(u"menu_category"_s));
    m_activeRow->setTitle(Lang::get(u"active"_s));
    m_active->setAccessibleName(Lang::get(u"active"_s));
    m_rows.value(u"name"_s).value->setText(d.requirment);
    // One name goes on each line. With no links the create screen leaves the value empty, and the
    // edit screen says it in words.
    QStringList branchNames;
    for (const DiscountBranch &link : d.branches) {
        branchNames.append(link.branchName);
    }
    TileTrailingText *branches = m_rows.value(u"branch"_s).value;
    // No link means every branch; the dimmed grey of the look is too faint to read, so the
    // words say it in the row's own colour.
    branches->setText(branchNames.isEmpty() && !isCreate() ? Lang::get(u"all_branches"_s) : branchNames.join(u'\n'));
    m_rows.value(u"start_date"_s).value->setText(ExtendedDateTime::toyyyyMMdd(d.startDate));
    m_rows.value(u"end_date"_s).value->setText(ExtendedDateTime::toyyyyMMdd(d.endDate));
    m_rows.value(u"weekdays"_s).value->setText(weekdaysText(d.weekdaysMask));
    m_rows.value(u"timeToStart"_s).value->setText(ExtendedDuration::toHHmm(d.startHours));
    m_rows.value(u"timeToEnd"_s).value->setText(ExtendedDuration::toHHmm(d.endHours));
    m_rows.value(u"product"_s).value->setText(productName());
    m_rows.value(u"product_price"_s).value->setText(ExtendedDouble::toMoneyWithCurrency(d.productPrice));
    m_rows.value(u"discounted_price"_s).value->setText(ExtendedDouble::toMoneyWithCurrency(d.discountedPrice()));
    // The create screen takes the name from the group picked here, the edit screen from the
    // record. editCategory() leaves both in place when it empties groupId, so the group's name
    // stays visible beside the category.
    const QString groupName = isCreate() ? (m_chosenGroup ? m_chosenGroup->name : QString()) : d.groupName;
    m_rows.value(u"menu_category"_s).value->setText(groupName);
    m_rows.value(u"product_category"_s).value->setText(d.categoryName);
    m_rows.value(u"percent"_s).value->setText(ExtendedDouble::toMoneyWithPercent(d.percent));
    // The rows of the other target are hidden, not removed, so every name stays in m_rows and can
    // be written above whichever tab is chosen.
    for (const QString &name : {u"product"_s, u"product_price"_s, u"discounted_price"_s}) {
        setRowVisible(name, product);
    }
    for (const QString &name : {u"menu_category"_s, u"product_category"_s}) {
        setRowVisible(name, !product);
    }
    // After a tap the switch and the record already agree, so the value is set only when the
    // record was changed from elsewhere.
    if (m_active->value() != d.isActive) {
        m_active->setValue(d.isActive);
    }
}

// Answers the first missing thing, target before name, or an empty text when nothing is missing. A
// group or a category alone is enough, which editCategory() relies on when it empties the group's
// id.
QString DiscountEditor::check() const
{
    if (m_target == DiscountTargetType::product && m_discount->productId.isEmpty()) {
        return Lang::get(u"choose_a_product"_s);
    }
    if (m_target == DiscountTargetType::groupCategory && m_discount->groupId.isEmpty()
        && m_discount->categoryId.isEmpty()) {
        return u"Бүлэг эсвэл ангилал сонгоно уу"_s;
    }
    if (m_discount->requirment.isEmpty()) {
        return Lang::get(u"please_enter_a_name"_s);
    }
    return {};
}

// Compares calendar days and ignores the time of day, so a discount may start and end on the same
// day even if the end's clock time is the earlier one. It is checked here and not in
// monthDialog(), so the two dates can be changed in either order.
QString DiscountEditor::checkValues() const
{
    if (m_discount->endDate.date() < m_discount->startDate.date()) {
        return Lang::get(u"end_date_before_start"_s);
    }
    return {};
}

QCoro::Task<MyResult> DiscountEditor::send()
{
    return isCreate() ? m_discount->requestCreate() : m_discount->requestUpdate();
}

QCoro::Task<void> DiscountEditor::editName()
{
    // Turns null if the screen is destroyed while the dialog is open; testing `this` after the
    // wait could not tell.
    const QPointer<DiscountEditor> self(this);
    TextFieldModalOptions options{.text = m_discount->requirment};
    const std::optional<QString> name = co_await textFieldModal(Lang::get(u"name"_s), Lang::get(u"name"_s), options);
    // No name means the dialog gave no answer, and the record stays as it was. A name is stored as
    // it came, and check() refuses an empty one.
    if (self && name) {
        m_discount->requirment = *name;
        redraw();
    }
}

QCoro::Task<void> DiscountEditor::editPercent()
{
    const QPointer<DiscountEditor> self(this);
    QString hint = Lang::get(u"percent"_s);
    QString title = hint;
    // Made before the create screen replaces the hint with 0, so the rule gets the translated word
    // on both screens.
    const typedNumber::Rule rule = typedNumber::Rule::percent(hint);
    TextFieldModalOptions options{
        .text = m_discount->percent > 0 ? typedNumber::text(m_discount->percent, rule) : QString(),
        .keyboardType = KeyboardKind::number};
    if (isCreate()) {
        hint = u"0"_s;
        title = u"Хувь"_s;
        options.inputFormatter = m_percentLimit;
        options.isNotZero = true;
    }
    const std::optional<typedNumber::Reading> typed = co_await numberFieldModal(hint, title, rule, options);
    // Two things can be absent: the whole answer, or a value within the reading. The old percent
    // stays in either case.
    if (self && typed && typed->value) {
        m_discount->percent = *typed->value;
        redraw();
    }
}

QCoro::Task<void> DiscountEditor::editBranches()
{
    const QPointer<DiscountEditor> self(this);
    // The sheet ticks into the list at once; a dismissed sheet must leave the row as it was.
    const QList<std::shared_ptr<Branch>> before = m_branches;
    const BranchModalAnswer answer = co_await branchModal(m_branches);
    if (!self) {
        co_return;
    }
    // A dismissed sheet puts the ticks back and leaves the record's links alone. Clearing empties
    // both lists, which the edit screen shows as every branch. A choice rebuilds the links from
    // the ticks, so unticked branches drop out without being searched for.
    if (answer == BranchModalAnswer::dismissed) {
        m_branches = before;
    } else if (answer == BranchModalAnswer::clear) {
        m_branches.clear();
        m_discount->branches.clear();
    } else if (answer == BranchModalAnswer::chosen) {
        m_discount->branches.clear();
        for (const std::shared_ptr<Branch> &branch : std::as_const(m_branches)) {
            // A record being created has no id to link to, so the first field is left empty there.
            m_discount->branches.append(
                {isCreate() ? QString() : m_discount->id.value_or(QString()), branch->id, branch->name});
        }
    }
    redraw();
}

// Changes one of the two dates. The writing happens in the callback given to the dialog, so
// nothing is left to do after the wait.
QCoro::Task<void> DiscountEditor::monthDialog(int which)
{
    const QPointer<DiscountEditor> self(this);
    const QDateTime current = which == 1 ? m_discount->startDate : m_discount->endDate;
    // Captures the QPointer and not `this`, because the dialog holds the callback and could call
    // it when the screen is gone.
    const std::function<void(const QDateTime &)> setDate = [self, which](const QDateTime &day) {
        if (!self) {
            return;
        }
        (which == 1 ? self->m_discount->startDate : self->m_discount->endDate) = day;
        self->redraw();
    };
    // A date not set yet opens the dialog with no day selected.
    const std::optional<QDate> selected = current.isValid() ? std::optional(current.date()) : std::nullopt;
    co_await showDateDialog(setDate, selected);
}

QCoro::Task<void> DiscountEditor::editWeekdays()
{
    const QPointer<DiscountEditor> self(this);
    const std::optional<int> mask = co_await showWeekdaysDialog(m_discount->weekdaysMask);
    if (!self || !mask) {
        co_return;
    }
    // A discount on no day would make no sense, so no ticks are stored as every weekday, the same
    // mask as ticking them all. Other masks are stored unchanged.
    m_discount->weekdaysMask = (*mask == 0 || *mask == everyWeekday) ? everyWeekday : *mask;
    redraw();
}

// Asks for the start and then the end. The start is written before the second picker opens, so the
// end is compared with the new start.
QCoro::Task<void> DiscountEditor::timeDialog()
{
    const QPointer<DiscountEditor> self(this);
    const std::optional<TimeOfDay> start = co_await showTimeOfDayPicker(timeOf(m_discount->startHours));
    if (!self) {
        co_return;
    }
    if (start) {
        m_discount->startHours = hoursOf(*start);
        redraw();
    }
    // The end is asked also when the start was left; one not after the start is not taken.
    const std::optional<TimeOfDay> end = co_await showTimeOfDayPicker(timeOf(m_discount->endHours));
    if (!self || !end) {
        co_return;
    }
    // The range has to lie within one day: with a start of 9:00 an end of 18:00 is taken, while
    // 9:00 or 8:30 leaves the old end in place.
    if (m_discount->startHours < hoursOf(*end)) {
        m_discount->endHours = hoursOf(*end);
        redraw();
    }
}

QCoro::Task<void> DiscountEditor::editProduct()
{
    const QPointer<DiscountEditor> self(this);
    const bool chosen = co_await productModal(m_products);
    if (!self || !chosen) {
        co_return;
    }
    // The sheet's answer is read from m_products. A confirmed empty list removes the product,
    // otherwise the first entry counts, as a discount names a single product. The price is copied
    // too, so the price rows do not need the catalogue.
    if (m_products.isEmpty()) {
        m_discount->productId.clear();
        m_discount->productPrice = 0;
    } else {
        m_discount->productId = m_products.first()->id;
        m_discount->productPrice = m_products.first()->price;
    }
    redraw();
}

QCoro::Task<void> DiscountEditor::editGroup()
{
    const QPointer<DiscountEditor> self(this);
    const CatalogueChoice<ProductGroup> choice
        = co_await productGroupsModal(m_discount->masterId, m_discount->groupId, true);
    if (!self) {
        co_return;
    }
    if (choice.kind == CatalogueChoice<ProductGroup>::Kind::chosen) {
        m_discount->groupId = choice.record.id;
        m_discount->groupName = choice.record.name;
        // Only the create screen's redraw() reads m_chosenGroup, so the edit screen has no need to
        // keep it.
        if (isCreate()) {
            m_chosenGroup = choice.record;
        }
    } else {
        m_discount->groupId.clear();
        m_discount->groupName.clear();
        m_chosenGroup.reset();
    }
    // A category belongs to the group it was picked under, so it does not outlive a change of
    // group. Together with editCategory() this leaves at most one of the two ids set after either
    // step.
    m_discount->categoryId.clear();
    m_discount->categoryName.clear();
    redraw();
}

QCoro::Task<void> DiscountEditor::editCategory()
{
    const QPointer<DiscountEditor> self(this);
    // With a group chosen the sheet is asked for that group's categories; an empty id is passed as
    // no group at all.
    const std::optional<QString> groupId
        = m_discount->groupId.isEmpty() ? std::nullopt : std::optional(m_discount->groupId);
    const CatalogueChoice<ProductCategory> choice
        = co_await productCategoriesModal(m_discount->masterId, groupId, m_discount->categoryId, true);
    if (!self) {
        co_return;
    }
    if (choice.kind == CatalogueChoice<ProductCategory>::Kind::chosen) {
        m_discount->categoryId = choice.record.id;
        m_discount->categoryName = choice.record.name;
        // The category names the group already; the group's name stays shown.
        m_discount->groupId.clear();
    } else {
        m_discount->categoryId.clear();
        m_discount->categoryName.clear();
    }
    redraw();
}

DiscountCreate::DiscountCreate(const QString &masterId, DataProvider &provider, QWidget *parent)
    : DiscountEditor(Mode::create, std::make_shared<Discount>(Discount::fresh(masterId, QDateTime::currentDateTime())),
                     provider, parent)
{
}

// Shares ownership of the record, so it stays alive for this screen even after the list has
// dropped it on a reload.
DiscountDetail::DiscountDetail(std::shared_ptr<Discount> discount, DataProvider &provider, QWidget *parent)
    : DiscountEditor(Mode::edit, std::move(discount), provider, parent)
{
}
