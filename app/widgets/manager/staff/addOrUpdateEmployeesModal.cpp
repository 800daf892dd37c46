/*
 * Builds the form for adding or editing an employee and turns the result into a post or a put. The
 * fields write straight into m_employee through their callbacks, and saveRequest sends a copy of
 * it. An empty id means a new employee throughout: it picks the title, resets the customer switch,
 * leaves out the branches link and selects the post. The customer switch hides the staff part but
 * does not clear what was entered there.
 */
#include "widgets/manager/staff/addOrUpdateEmployeesModal.h"

#include "components/buttons/button.h"
#include "components/textfields/numberInput.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/optionFlowLayout.h"
#include "core/detached.h"
#include "core/inputMasks.h"
#include "core/numberField.h"
#include "localize/lang.h"
#include "widgets/common/staff/staffCommon.h"
#include "widgets/manager/staff/manageEmployeeBranchesModal.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Left edge shared by the position chips and the branches link, so that they line up.
constexpr int formSide = 18;

// The border is there in both states and only changes colour, so choosing a chip does not change
// its size. The name is given when a chip is made; restyleChips passes none.
ButtonOptions chipLook(bool selected, const QString &name = QString())
{
    ButtonOptions look{.title = name,
                       .fontSize = 14,
                       .titlePadding = QMargins(12, 6, 12, 6),
                       .borderColor = kitColors::unselected,
                       .borderWidth = 1,
                       .borderStyle = BorderStyle::solid};
    if (selected) {
        look.backgroundColor = kitColors::accent;
        look.fontColor = kitColors::brand;
        look.borderColor = kitColors::accent;
    }
    return look;
}

}  // namespace

// The base class is initialised before the members, so the title is chosen from employee.id before
// the employee is moved into m_employee. Testing the parameter after that move would read a
// moved-from string.
AddOrUpdateEmployeesModal::AddOrUpdateEmployeesModal(Employee employee, QList<Position> positions,
                                                     QString branchId, QPointer<StaffList> list,
                                                     QWidget *parent)
    : StaffSheet(employee.id.isEmpty() ? u"staff_add"_s : u"staff_edit"_s, std::move(list), parent),
      m_employee(std::move(employee)), m_positions(std::move(positions)), m_branchId(std::move(branchId))
{
    setObjectName(u"addOrUpdateEmployeesModal"_s);
    // A new employee starts as staff, whatever the caller's copy says.
    if (m_employee.id.isEmpty()) {
        m_employee.hasCustomer = false;
    }
    // The callback uses m_staffPart, which is set only further down, so it must not run before the
    // constructor is through.
    DefaultTile *customer = common::tileSwitch(Lang::get(u"is_customer"_s), m_employee.hasCustomer, [this](bool on) {
        m_employee.hasCustomer = on;
        m_staffPart->setVisible(!on);
        // Showing or hiding the staff part changes the height of the content, so the sheet is
        // fitted again.
        ListSheet::refit(this);
        checkRule();
    }, 0);
    m_customer = customer->findChild<MySwitch *>();
    rows()->addWidget(customer);
    addTile(u"staff_name"_s, m_employee.firstName, [this](const QString &text) { m_employee.firstName = text; });
    addTile(u"employee_last_name"_s, m_employee.lastName, [this](const QString &text) { m_employee.lastName = text; });
    addTile(u"phone_number"_s, m_employee.phone, [this](const QString &text) { m_employee.phone = text; },
            {.inputFormatters = utils::inputPhoneMask(), .inputType = KeyboardKind::number});
    // The same rule as the customer form's: a whole percent from 0 to 100.
    const NumberFieldValidator *percent =
        numberInput(Employee::discountPercentRule().holding(m_employee.discountPercent), true);
    // A field that yields no number stores 0 percent.
    addTile(u"discount_percent"_s, QString::number(m_employee.discountPercent),
            numberFollower(percent, [this](std::optional<double> value) { m_employee.discountPercent = int(value.value_or(0)); }),
            {.inputFormatters = percent, .inputType = KeyboardKind::number});
    m_staffPart = makeStaffPart();
    // The switch callback runs on changes, so the first state has to be set here.
    m_staffPart->setVisible(!m_employee.hasCustomer);
    rows()->addWidget(m_staffPart);
    addSaveButton();
}

// Both names and the phone are required, for customers and staff alike; the register number,
// position and discount may stay unset.
bool AddOrUpdateEmployeesModal::isActive() const
{
    return !m_employee.firstName.isEmpty() && !m_employee.lastName.isEmpty() && !m_employee.phone.isEmpty();
}

// The returned lambda holds its own copy of the employee, so edits made after this call do not
// reach a request already built.
StaffSheet::Request AddOrUpdateEmployeesModal::saveRequest()
{
    Employee saved = m_employee;
    if (saved.id.isEmpty()) {
        // Only a new employee takes the list's branch. Without one the copy keeps the branchId it
        // came with, and an update never changes it here.
        if (!m_branchId.isEmpty()) {
            saved.branchId = m_branchId;
        }
        return [saved] { return Employee::requestPost(saved); };
    }
    return [saved] { return Employee::requestPut(saved); };
}

QWidget *AddOrUpdateEmployeesModal::makeStaffPart()
{
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeTile(u"register"_s, m_employee.regNo, [this](const QString &text) { m_employee.regNo = text; }));
    column->addWidget(common::looseText(Lang::get(u"select_position"_s), 8, {.bottom = 8, .fontWeight = QFont::Normal}));
    column->addWidget(makePositionChips());
    // Linking branches needs a stored employee's id, so the part ends here for a new one and
    // m_branchesLink stays null.
    if (m_employee.id.isEmpty()) {
        column->addWidget(common::looseText(Lang::get(u"branches"_s), 16, {.bottom = 8, .fontWeight = QFont::Normal}));
        return part;
    }
    // The capture is a copy from the time the form was built: the branches sheet gets the employee
    // as opened, without edits made in the fields since.
    m_branchesLink = new Button(
        [this, employee = m_employee] { detached(manageEmployeeBranchesModal(employee, employee.masterId), this); },
        {.title = Lang::get(u"linked_branches"_s),
         .fontWeight = QFont::DemiBold,
         .titlePadding = QMargins(formSide, 12, 0, 12),
         .trailingIcon = Icons::chevronRight,
         .trailingIconColor = kitColors::accent,
         .mainAxisSize = MainAxisSize::max});
    m_branchesLink->setObjectName(u"linkedBranches"_s);
    column->addSpacing(8);
    column->addWidget(m_branchesLink);
    return part;
}

// Adds one chip per position in the order of m_positions. restyleChips pairs the two lists by
// index, so m_positions must not be reordered or changed in length after this.
QWidget *AddOrUpdateEmployeesModal::makePositionChips()
{
    auto *box = new QWidget;
    auto *flow = new OptionFlowLayout(box, 8);
    box->setContentsMargins(formSide, 0, formSide, 8);
    for (const Position &position : std::as_const(m_positions)) {
        auto *chip = new Button([this, id = position.id] { choosePosition(id); }, chipLook(false, position.name));
        chip->setObjectName(u"position-"_s + position.id);
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    // The chips are all made unselected; this marks the employee's current position.
    restyleChips();
    return box;
}

// Choosing the chosen position again leaves the employee without one.
void AddOrUpdateEmployeesModal::choosePosition(const QString &positionId)
{
    // With "a" chosen, a tap on "a" clears the id and a tap on "b" replaces it, so at most one
    // position is held.
    m_employee.positionId = m_employee.positionId == positionId ? QString() : positionId;
    restyleChips();
    checkRule();
}

// Goes over every chip, because a choice changes two of them: the one left and the one taken.
void AddOrUpdateEmployeesModal::restyleChips()
{
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        const bool selected = m_positions.at(i).id == m_employee.positionId;
        m_chips.at(i)->restyle(chipLook(selected));
    }
}
