/*
 * Collects the values of a new gift-card group and sends them as one create request. Each row
 * starts a step that opens a modal or dialog, waits for its answer, writes it into m_coupon and
 * calls redraw, which copies the values back into the rows. The steps hold a QPointer to the page
 * because it can close while they wait. The chosen branches live twice: as full objects for the
 * sheet and the row, and as links in m_coupon for the request.
 */
#include "widgets/loyalty/coupons/couponCreate.h"

#include "components/dialogs/dateDialog.h"
#include "components/icons/icons.h"
#include "components/modals/textFieldModal.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "core/detached.h"
#include "core/myTextFormats.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "widgets/common/catalogue/branchModal.h"

#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr int qtyMaxLength = 5;

}  // namespace

CouponCreate::CouponCreate(const QString &masterId, QWidget *parent)
    : LoyaltyEditor(Mode::create, u"coupon"_s, parent)
{
    setObjectName(u"couponCreate"_s);
    // One reading of the clock serves both dates, so a new group starts and ends on the same day,
    // which checkValues accepts.
    const QDateTime now = QDateTime::currentDateTime();
    m_coupon.masterId = masterId;
    m_coupon.date = now;
    m_coupon.endDate = now;
    // The pattern limits the length alone: with 5 characters the largest whole number that fits is
    // 99999. What counts as a number is left to the rule in editQty.
    m_qtyLimit = new QRegularExpressionValidator(QRegularExpression(u"^.{0,%1}$"_s.arg(qtyMaxLength)), this);

    // Wraps a step without arguments into a tap handler. The date rows need an argument and
    // therefore write their own lambdas.
    const auto run = [this](auto step) { return [this, step] { detached((this->*step)(), this); }; };
    // Each row leads with its icon in the accent orange (the editor's tile colour).
    m_rows.insert(u"branch"_s, addRow(u"branch"_s, u"branch"_s, run(&CouponCreate::editBranches), false, 8, Icons::store));
    m_rows.insert(u"name"_s, addRow(u"name"_s, u"name"_s, run(&CouponCreate::editName), false, 1, Icons::pencil));
    m_rows.insert(u"start_date"_s, addRow(u"start_date"_s, u"start_date"_s, [this] { detached(monthDialog(1), this); },
                                          false, 1, Icons::calendar));
    m_rows.insert(u"end_date"_s, addRow(u"end_date"_s, u"end_date"_s, [this] { detached(monthDialog(2), this); }, false,
                                        1, Icons::calendar));
    m_rows.insert(u"price"_s, addRow(u"price"_s, u"price"_s, run(&CouponCreate::editPrice), false, 1, Icons::payments));
    m_rows.insert(u"qty"_s, addRow(u"qty"_s, u"qty"_s, run(&CouponCreate::editQty), false, 1, Icons::numbers));
    finishBuilding();
}

void CouponCreate::redraw()
{
    // Without rows there are no labels to write to, and the lookups below would yield
    // default-constructed ones.
    if (m_rows.isEmpty()) {
        return;
    }
    QStringList names;
    for (const std::shared_ptr<Branch> &branch : std::as_const(m_branches)) {
        names.append(branch->name);
    }
    // No chosen branch is shown as all branches, which matches a group sent without links.
    m_rows.value(u"branch"_s).value->setText(names.isEmpty() ? Lang::get(u"all_branches"_s) : names.join(u'\n'));
    m_rows.value(u"name"_s).value->setText(m_coupon.note.isEmpty() ? Lang::get(u"please_enter_a_name"_s)
                                                                     : m_coupon.note);
    m_rows.value(u"start_date"_s).value->setText(ExtendedDateTime::toyyyyMMdd(m_coupon.date));
    m_rows.value(u"end_date"_s).value->setText(ExtendedDateTime::toyyyyMMdd(m_coupon.endDate));
    m_rows.value(u"price"_s).value->setText(ExtendedDouble::toMoneyWithCurrency(m_coupon.amount));
    m_rows.value(u"qty"_s).value->setText(QString::number(m_coupon.qty));
}

QCoro::Task<MyResult> CouponCreate::send()
{
    return GiftCardGroup::requestCreate(m_coupon);
}

QString CouponCreate::checkValues() const
{
    // Days are compared without their time, so an end on the start day passes even if its clock
    // time is earlier.
    if (m_coupon.endDate.date() < m_coupon.date.date()) {
        return Lang::get(u"end_date_before_start"_s);
    }
    return {};
}

// Called from the date dialog's callback; monthDialog has already set m_editedDate, which decides
// the date that is written. With 0 neither date changes.
void CouponCreate::setDate(const QDateTime &day)
{
    if (m_editedDate == 1) {
        m_coupon.date = day;
    } else if (m_editedDate == 2) {
        m_coupon.endDate = day;
    }
    redraw();
}

QCoro::Task<void> CouponCreate::editBranches()
{
    const QPointer<CouponCreate> self(this);
    // The sheet ticks into the list at once; a dismissed sheet must leave the row as it was.
    const QList<std::shared_ptr<Branch>> before = m_branches;
    const BranchModalAnswer answer = co_await branchModal(m_branches);
    if (!self) {
        co_return;
    }
    // The list is put back as it was. The links in m_coupon need no undoing, since they are
    // written only in the branches below.
    if (answer == BranchModalAnswer::dismissed) {
        m_branches = before;
    } else if (answer == BranchModalAnswer::clear) {
        // Both forms of the choice are emptied together, or the row would say one thing and the
        // request another.
        m_branches.clear();
        m_coupon.branches.clear();
    } else {
        // The links are rebuilt from the ticked branches instead of being added to, so confirming
        // the same choice twice gives no duplicates.
        m_coupon.branches.clear();
        for (const std::shared_ptr<Branch> &branch : std::as_const(m_branches)) {
            // The link is filled with the branch id alone; its other two texts stay empty.
            m_coupon.branches.append({QString(), branch->id, QString()});
        }
    }
    redraw();
}

QCoro::Task<void> CouponCreate::editName()
{
    const QPointer<CouponCreate> self(this);
    const TextFieldModalOptions options{.text = m_coupon.note};
    const std::optional<QString> name = co_await textFieldModal(Lang::get(u"name"_s), Lang::get(u"name"_s), options);
    // No value means the modal gave no name, and the old one stays. An empty text is still a value
    // and clears the name, after which the row shows the prompt.
    if (self && name) {
        m_coupon.note = *name;
        redraw();
    }
}

QCoro::Task<void> CouponCreate::monthDialog(int which)
{
    const QPointer<CouponCreate> self(this);
    // Has to be set before the dialog opens, because setDate receives the day without being told
    // which date it is for.
    m_editedDate = which;
    const QDateTime current = which == 1 ? m_coupon.date : m_coupon.endDate;
    // The dialog holds this callback while the page may close, so it captures the guarded pointer
    // and not `this`.
    const std::function<void(const QDateTime &)> onSelect = [self](const QDateTime &day) {
        if (self) {
            self->setDate(day);
        }
    };
    // An invalid stored date opens the dialog with no day selected.
    const std::optional<QDate> selected = current.isValid() ? std::optional(current.date()) : std::nullopt;
    co_await showDateDialog(onSelect, selected);
}

QCoro::Task<void> CouponCreate::editPrice()
{
    const QPointer<CouponCreate> self(this);
    const typedNumber::Rule rule = typedNumber::Rule::money(Lang::get(u"price"_s));
    // A price of 0 opens as an empty field, so the owner need not delete the zero before typing.
    const TextFieldModalOptions options{.text = m_coupon.amount > 0 ? typedNumber::text(m_coupon.amount, rule) : QString(),
                                        .keyboardType = KeyboardKind::number,
                                        .isNotZero = true};
    const std::optional<typedNumber::Reading> typed = co_await numberFieldModal(u"0"_s, u"Үнэ"_s, rule, options);
    if (self && typed) {
        // A reading without a number is stored as 0.
        m_coupon.amount = typed->value.value_or(0);
        redraw();
    }
}

QCoro::Task<void> CouponCreate::editQty()
{
    const QPointer<CouponCreate> self(this);
    const typedNumber::Rule rule = typedNumber::Rule::count(Lang::get(u"qty"_s));
    // Counts below 1 open as an empty field, and the validator from the constructor keeps the text
    // to five characters.
    const TextFieldModalOptions options{.text = m_coupon.qty >= 1 ? QString::number(m_coupon.qty) : QString(),
                                        .keyboardType = KeyboardKind::number,
                                        .inputFormatter = m_qtyLimit,
                                        .isNotZero = true};
    const std::optional<typedNumber::Reading> typed =
        co_await numberFieldModal(u"0"_s, Lang::get(u"qty"_s), rule, options);
    if (self && typed) {
        // The cast cannot overflow for plain digits, as five of them stay far below the limit of
        // int.
        m_coupon.qty = int(typed->value.value_or(0));
        redraw();
    }
}
