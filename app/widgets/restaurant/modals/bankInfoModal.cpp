/*
 * Shows a sheet for editing bank details, with rows for the bank, the account number and the
 * holder, a password field and a save button. The sheet works on its own copies of the record's
 * values, and each accepted edit ends in showValues, which refreshes the rows and the button.
 * Choosing a bank comes first, because the number lookup sends the bank's code and the lookup in
 * turn fills in the holder. Each step is a coroutine that can outlive the sheet, so it holds a
 * QPointer to the sheet and checks it after waiting before it touches members.
 */
#include "widgets/restaurant/modals/bankInfoModal.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/textFieldModal.h"
#include "components/textfields/passwordField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "core/detached.h"
#include "localize/lang.h"
#include "models/bank.h"
#include "widgets/restaurant/modals/banksModal.h"
#include "widgets/restaurant/recordEditor.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int bankHeaderHeight = 96;

class BankSheet : public ListSheet {
public:
    // Absent optional values become empty strings, so the rest of the sheet tests only for
    // emptiness; the bank id stays optional and is tested through hasBank.
    explicit BankSheet(std::shared_ptr<Master> master)
        : ListSheet(new ModalAppBar(Lang::get(u"bank_settings"_s), {.subTitle = Lang::get(u"bank_settings_hint"_s)}),
                    bankHeaderHeight),
          m_master(std::move(master)), m_bankId(m_master->bankId), m_bankName(m_master->bankName.value_or(QString())),
          m_bankCode(m_master->bankCode.value_or(QString())), m_account(m_master->bankAccount.value_or(QString())),
          m_holder(m_master->bankAccountName.value_or(QString()))
    {
        setSurface(&ColorScheme::onBackground);
        m_bankText = new TileTrailingText(QString());
        m_bankText->setObjectName(u"bankValue"_s);
        m_accountText = new TileTrailingText(QString());
        m_accountText->setObjectName(u"accountValue"_s);
        m_holderText = new TileTrailingText(QString());
        m_holderText->setObjectName(u"holderValue"_s);
        rows()->addWidget(valueRow(u"bank"_s, Icons::payments, m_bankText, [this] { detached(chooseBank(), this); }));
        rows()->addWidget(
            valueRow(u"account_number"_s, Icons::card, m_accountText, [this] { detached(enterAccount(), this); }));
        rows()->addWidget(
            valueRow(u"account_name"_s, Icons::person, m_holderText, [this] { detached(enterHolder(), this); }));
        // The toggle callback is handed to the field while the field is still being constructed,
        // so it can't capture the field itself. It reaches it through the sheet at the time of the
        // toggle, once m_password is set.
        const QPointer<BankSheet> self(this);
        m_password = new PasswordField({.hint = Lang::get(u"login_password"_s),
                                        .onToggle = [self](bool obscured) {
                                            if (self) {
                                                self->m_password->setObscured(obscured);
                                            }
                                        },
                                        .topRadius = 8});
        m_password->field()->setObjectName(u"bankPassword"_s);
        rows()->addWidget(m_password);
        rows()->addSpacing(16);
        m_save = new NextButton([this] { detached(save(), this); }, Lang::get(u"save"_s).toUpper());
        m_save->setObjectName(u"bankSave"_s);
        rows()->addWidget(m_save);
        showValues();
    }

private:
    DefaultTile *valueRow(const QString &key, QChar icon, TileTrailingText *value, std::function<void()> onTap)
    {
        auto *tile = new DefaultTile({.leadingType = LeadingType::icon,
                                      .icon = icon,
                                      .title = Lang::get(key),
                                      .trailing = value,
                                      .trailingWidth = 220,
                                      .borderRadius = {8, 8, 8, 8},
                                      .onTap = std::move(onTap),
                                      .margin = QMargins(0, 0, 0, 8)});
        tile->setObjectName(key);
        return tile;
    }

    // An absent id and an empty one both count as no bank chosen.
    bool hasBank() const { return m_bankId && !m_bankId->isEmpty(); }

    // To be called after a change to the bank, the number or the holder: the labels and the state
    // of the save button are not updated by themselves. The button is active only with all three
    // present, the same condition that save checks.
    void showValues()
    {
        m_bankText->setText(hasBank() ? m_bankName : Lang::get(u"choose"_s));
        m_accountText->setText(m_account);
        m_holderText->setText(m_holder);
        m_save->setActive(hasBank() && !m_account.isEmpty() && !m_holder.isEmpty());
    }

    QCoro::Task<void> chooseBank()
    {
        const QPointer<BankSheet> self(this);
        m_password->field()->clearFocus();
        // The list is fetched on the first tap and kept for the life of the sheet, so later taps
        // open the picker at once. A failed or empty answer leaves it empty, and the next tap asks
        // again.
        if (m_banks.isEmpty()) {
            const auto request = [] { return Bank::requestItems(); };
            const MyResult loaded = co_await showLoadingWithRequest(request);
            if (!self || !loaded.status) {
                co_return;
            }
            const Parsed<QList<Bank>> banks = dataToBanks(loaded);
            if (!banks) {
                co_await showInfoDialog(banks.error().message());
                co_return;
            }
            m_banks = *banks;
        }
        // With no bank id the name is withheld, so the picker marks no row.
        const QString chosenName = hasBank() ? m_bankName : QString();
        const std::optional<Bank> chosen = co_await banksModal(m_banks, chosenName);
        if (!self || !chosen) {
            co_return;
        }
        // The three move together: the id decides whether a bank is set, the name is displayed,
        // and the code goes into the account lookup and decides in accountToStore which form of
        // the number is saved.
        m_bankId = chosen->id;
        m_bankName = chosen->name;
        m_bankCode = chosen->code;
        showValues();
    }

    // Asks for a number, looks it up at the chosen bank and takes the holder's name from the
    // answer. It needs a bank first, since the lookup is made with the bank's code.
    QCoro::Task<void> enterAccount()
    {
        const QPointer<BankSheet> self(this);
        if (!hasBank()) {
            co_await showInfoDialog(Lang::get(u"choose_bank"_s));
            co_return;
        }
        TextFieldModalOptions options;
        options.text = m_account;
        options.keyboardType = KeyboardKind::number;
        const std::optional<QString> typed = co_await textFieldModal(Lang::get(u"enter_account"_s), m_bankName, options);
        // A dismissed entry keeps the number there was.
        if (!self || !typed) {
            co_return;
        }
        // The request captures copies instead of the sheet, so it stays valid if the sheet is
        // closed while the bank is being asked.
        const QString account = *typed;
        const QString code = m_bankCode;
        const auto request = [account, code] { return Bank::requestAccountName(account, code); };
        const MyResult found = co_await showLoadingWithRequest(request);
        if (!self || !found.status) {
            co_return;
        }
        const Parsed<BankIban> iban = dataToBankIban(found);
        if (!iban) {
            co_await showInfoDialog(iban.error().message());
            co_return;
        }
        // Reached only after a parsed answer, so a failed lookup keeps the earlier number, holder
        // and IBAN together. The row goes on showing the typed number; the IBAN is used only when
        // saving.
        m_lookedUp = *iban;
        m_account = account;
        m_holder = iban->name;
        showValues();
    }

    // Lets the holder's name from the lookup be overwritten by hand. The bank and then the number
    // are demanded first, as the entry shows them as its subtitle and its heading text. A later
    // successful lookup replaces the typed name again.
    QCoro::Task<void> enterHolder()
    {
        const QPointer<BankSheet> self(this);
        if (!hasBank()) {
            co_await showInfoDialog(Lang::get(u"choose_bank"_s));
            co_return;
        }
        if (m_account.isEmpty()) {
            co_await showInfoDialog(Lang::get(u"enter_account"_s));
            co_return;
        }
        TextFieldModalOptions options;
        options.text = m_holder;
        options.subTitle = m_bankName;
        options.keyboardType = KeyboardKind::text;
        const std::optional<QString> typed =
            co_await textFieldModal(Lang::get(u"enter_account_name"_s), m_account, options);
        if (!self || !typed) {
            co_return;
        }
        m_holder = *typed;
        showValues();
    }

    // What is stored as the account: the number as typed at the bank that has no IBANs, else
    // the IBAN of this sheet's lookup; without one, the stored account stays as it is.
    QString accountToStore() const
    {
        // With code 050000 a typed 1234567 is saved as 1234567. With another code, a lookup that
        // returned an IBAN saves that IBAN, although the row shows 1234567. If the number was not
        // looked up in this sheet there is no IBAN, and m_account still holds what the record had.
        if (m_bankCode == QStringView(typedAccountBankCode) || m_lookedUp.iban.isEmpty()) {
            return m_account;
        }
        return m_lookedUp.iban;
    }

    QCoro::Task<void> save()
    {
        const QPointer<BankSheet> self(this);
        if (!hasBank() || m_account.isEmpty() || m_holder.isEmpty()) {
            co_return;
        }
        QString password = m_password->field()->text();
        // Checked before anything is sent; the focus goes to the field once the message is closed,
        // provided the sheet is still there.
        if (password.isEmpty()) {
            co_await showInfoDialog(Lang::get(u"enter_login_password"_s));
            if (self) {
                m_password->field()->setFocus();
            }
            co_return;
        }
        // Whatever the answer, the password leaves the sheet with this request.
        m_password->field()->clear();
        // Copies are taken before the wait, so the change below doesn't depend on the sheet still
        // existing when it is applied.
        const std::optional<QString> bankId = m_bankId;
        const QString bankName = m_bankName;
        const QString bankCode = m_bankCode;
        const QString account = accountToStore();
        const QString holder = m_holder;
        const auto change = [bankId, bankName, bankCode, account, holder](Master &record) {
            record.bankId = bankId;
            record.bankName = bankName;
            record.bankCode = bankCode;
            record.bankAccount = account;
            record.bankAccountName = holder;
        };
        const auto request = [password](const Master &record) { return record.requestUpdateBankInfo(password); };
        // Copies just the five bank fields from the answer, so other values of the shared record
        // are not overwritten by it. An answer that can't be parsed changes nothing here.
        const auto adopt = [](Master &record, const MyResult &result) {
            const Parsed<Master> saved = dataToMaster(result);
            if (!saved) {
                return;
            }
            record.bankId = saved->bankId;
            record.bankName = saved->bankName;
            record.bankCode = saved->bankCode;
            record.bankAccount = saved->bankAccount;
            record.bankAccountName = saved->bankAccountName;
        };
        RecordEditor<Master> editor(m_master, nullptr);
        const bool saved = co_await editor.saveWith(u"bankInfo"_s, change, request, adopt);
        password.fill(u'\0');
        password.clear();
        // Without a successful save no answer is given, and the edited values remain in the sheet
        // for another attempt, which needs the password typed again.
        if (self && saved) {
            answer(u"refresh"_s);
        }
    }

    std::shared_ptr<Master> m_master;
    QList<Bank> m_banks;
    std::optional<QString> m_bankId;
    QString m_bankName;
    QString m_bankCode;
    QString m_account;
    QString m_holder;
    BankIban m_lookedUp;
    TileTrailingText *m_bankText = nullptr;
    TileTrailingText *m_accountText = nullptr;
    TileTrailingText *m_holderText = nullptr;
    PasswordField *m_password = nullptr;
    NextButton *m_save = nullptr;
};

}  // namespace

QCoro::Task<std::optional<QString>> bankInfoModal(std::shared_ptr<Master> master)
{
    auto *sheet = new BankSheet(std::move(master));
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // An invalid variant means the sheet was dismissed, which callers see as no value instead of
    // an empty string.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}
