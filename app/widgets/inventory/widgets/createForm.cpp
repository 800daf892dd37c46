/*
 * Shows a member's name and phone above a password field and a button, and turns a tap into a
 * registration followed by a sign-in. The tap starts registerAdmin() as a detached task, which
 * sends the stored employee with the typed password through createAdmin() and, on success, hands
 * the same phone and password to the sign-in callback. A short password or a failed request ends
 * the task before the sign-in.
 */
#include "widgets/inventory/widgets/createForm.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "core/detached.h"
#include "models/member.h"
#include "widgets/inventory/shared/toast.h"
#include "widgets/inventory/widgets/labelValueRow.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr auto alreadyRegistered = "Хэрэглэгч бүртгэлтэй байна!";

// Registered already counts as registered.
QCoro::Task<MyResult> createAdmin(IEmployee employee)
{
    const MyResult result = co_await IEmployee::createAdmin(employee);
    // The match is on the exact message text, so a failure worded in another way goes back to the
    // caller as it came.
    if (!result.status && result.message == QString::fromUtf8(alreadyRegistered)) {
        co_return MyResult::success();
    }
    co_return result;
}

}  // namespace

CreateForm::CreateForm(const Member &member, InventorySignIn signIn, QWidget *parent)
    : QWidget(parent), m_employee(IEmployee::fromMember(member)), m_signIn(std::move(signIn))
{
    m_password = new PasswordField({.hint = u"Нууц үг"_s,
                                    .onToggle = [this](bool obscured) { m_password->setObscured(obscured); },
                                    .topRadius = 8});
    m_register = new NextButton([this] { detached(registerAdmin(), this); }, u"Бүртгүүлэх"_s);
    m_register->setObjectName(u"btn-inventory-register"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new LabelValueRow(u"Хэрэглэгчийн нэр:"_s, member.name));
    column->addWidget(new LabelValueRow(u"Нэвтрэх утас:"_s, member.phone));
    column->addSpacing(16);
    column->addWidget(m_password);
    column->addSpacing(24);
    column->addWidget(m_register);
}

QCoro::Task<void> CreateForm::registerAdmin()
{
    const QString password = m_password->field()->text();
    // Seven characters stop here and eight pass; the message spells out the 8 itself and has to
    // change together with minimumPassword.
    if (password.size() < minimumPassword) {
        toast::showToast(u"Нэвтрэх нууц үг хамгийн багадаа 8 тэмдэгт байх ёстой"_s, this);
        co_return;
    }
    // The password goes on a copy, so m_employee stays without it between attempts.
    IEmployee employee = m_employee;
    employee.password = password;
    // The sign-in belongs to the page, which outlives this form's part in it.
    const InventorySignIn signIn = m_signIn;
    const auto request = [employee] { return createAdmin(employee); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!result.status) {
        co_return;
    }
    co_await signIn(employee.phone.value_or(QString()), password);
}
