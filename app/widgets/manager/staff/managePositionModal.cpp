/*
 * Builds the sheet that edits a copy of one position and turns that copy into a create or an
 * update request. The tiles write into the copy as the user types, isActive judges the copy, and
 * saveRequest takes a snapshot of it. The intern switch decides which of the two pay fields
 * counts, so showIntern has to run after each change of it.
 */
#include "widgets/manager/staff/managePositionModal.h"

#include "components/textfields/numberInput.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/mySwitch.h"
#include "core/numberField.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "widgets/common/staff/staffCommon.h"
#include "widgets/manager/staff/staffNumbers.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ManagePositionModal::ManagePositionModal(const Position &position, QString branchId, QPointer<StaffList> list,
                                         QWidget *parent)
    : StaffSheet(u"position"_s, std::move(list), parent), m_position(position), m_branchId(std::move(branchId))
{
    setObjectName(u"managePositionModal"_s);
    m_position.type = 0;
    addTile(u"position_name"_s, m_position.name, [this](const QString &text) { m_position.name = text; });
    // A stored pay saves as it came (a coefficient of 1.3333), whatever the rule lets be typed.
    const NumberFieldValidator *rate =
        numberInput(staffNumbers::decimalRule(Lang::get(u"coefficient"_s)).holding(m_position.rate));
    // Text that gives no number stores a rate of 0, which isActive refuses for a position that is
    // not an intern's.
    m_rate = addTile(u"coefficient"_s, staffNumbers::shownDecimal(m_position.rate),
                     numberFollower(rate, [this](std::optional<double> value) { m_position.rate = value.value_or(0); }),
                     {.inputFormatters = rate, .inputType = KeyboardKind::number});
    DefaultTile *intern = common::tileSwitch(Lang::get(u"intern_employee"_s), m_position.isIntern, [this](bool on) {
        m_position.isIntern = on;
        showIntern();
    }, 0);
    m_intern = intern->findChild<MySwitch *>();
    rows()->addWidget(intern);
    // A salary is money: "12,500" is twelve thousand five hundred, as the program shows it.
    const NumberFieldValidator *money =
        numberInput(typedNumber::Rule::money(Lang::get(u"intern_salary"_s)).holding(m_position.internSalary));
    const TextTileOptions salary{.hint = u"0₮"_s, .inputFormatters = money, .inputType = KeyboardKind::number};
    // A salary of 0 starts as an empty field, so that the hint stands there instead of a typed
    // zero.
    const QString salaryText =
        m_position.internSalary > 0 ? typedNumber::text(m_position.internSalary, money->rule()) : QString();
    m_salary = addTile(u"intern_salary"_s, salaryText, numberFollower(money, [this](std::optional<double> value) {
        // A number that arrives while the switch is off is stored as 0.
        m_position.internSalary = m_position.isIntern ? value.value_or(0) : 0;
    }), salary);
    addSaveButton();
    // Has to come after both pay tiles are added, because it uses m_rate and m_salary, which are
    // null until then.
    showIntern();
}

bool ManagePositionModal::isActive() const
{
    if (m_position.name.isEmpty()) {
        return false;
    }
    // Only the pay in use counts: with a rate of 0 and a salary of 12500 the position can be saved
    // as an intern's, but not once the switch is off.
    return m_position.isIntern ? m_position.internSalary > 0 : m_position.rate > 0;
}

StaffSheet::Request ManagePositionModal::saveRequest()
{
    // The request holds its own copy, so edits made after this call do not reach it. An empty
    // m_branchId leaves the branch the position came with, and an empty id means the position is
    // new.
    Position saved = m_position;
    if (!m_branchId.isEmpty()) {
        saved.branchId = m_branchId;
    }
    if (saved.id.isEmpty()) {
        return [saved] { return Position::requestPost(saved); };
    }
    return [saved] { return Position::requestPut(saved); };
}

// The coefficient is a staff position's, the salary an intern's; neither is reset by the switch.
void ManagePositionModal::showIntern()
{
    // The tile about to be hidden or disabled must not stay the selected one, so the selection is
    // cleared before its state changes.
    if ((m_position.isIntern && m_rate->isSelected()) || (!m_position.isIntern && m_salary->isSelected())) {
        editKey().set(EditKey::noTile);
    }
    m_rate->setVisible(!m_position.isIntern);
    m_salary->setEnabled(m_position.isIntern);
    ListSheet::refit(this);
    checkRule();
}
