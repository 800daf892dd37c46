/*
 * Opens the sheet at once, fills it when the accounts arrive, and hands back the tapped account.
 * chooseBankAccount starts the sheet, awaits fetchMasterBankAccounts, then gives the result to
 * setAccounts and waits for the sheet's answer. Inside the sheet, showRows rebuilds the visible
 * state from m_loaded, m_accounts and the search text, and runs after each change of these. A
 * tapped row answers with its account wrapped in a QVariant, which chooseBankAccount unwraps.
 */
#include "components/ebarimt/bankAccountChooser.h"

#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/textfields/fieldIcon.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/modalHeader.h"
#include "components/widgets/myText.h"
#include "core/theme.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/branch.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

// Lets an account travel in the QVariant that answer() takes and chooseBankAccount reads back.
Q_DECLARE_METATYPE(BankAccount)

using namespace Qt::StringLiterals;

namespace {

// One account: "name - code" and, smaller and grey, the bank's name.
class BankAccountRow : public QAbstractButton {
public:
    BankAccountRow(const BankAccount &account, QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setText(account.name + u" - "_s + account.code);
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(8, 6, 8, 6);
        column->setSpacing(0);
        column->addWidget(new MyText(text()));
        if (!account.bankName.isEmpty()) {
            column->addWidget(new MyText(account.bankName,
                                         {.fontSize = 12, .color = Theme::colors().outlineVariant,
                                          .lineHeight = 16}));
        }
    }

protected:
    // QAbstractButton leaves this pure virtual, so it needs a body; the child labels do the
    // drawing.
    void paintEvent(QPaintEvent *) override {}
};

// The grab handle over the title.
QWidget *bankAccountHeader(const QString &title)
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(12);
    column->addWidget(new ModalHeader);
    column->addWidget(new MyText(title, {.fontWeight = QFont::Bold, .textAlign = Qt::AlignHCenter}));
    return header;
}

class BankAccountSheet : public ListSheet {
public:
    explicit BankAccountSheet(const QString &title)
        : ListSheet(bankAccountHeader(title), 64),
          m_search(new MyTextField(Lang::get(u"search"_s) + u"..."_s,
                                   {.prefixIcon = new FieldIcon(Icons::search, 24, QSize(48, 48),
                                                                [] { return Theme::colors().outline; })})),
          m_progress(new CircularProgress)
    {
        setSurface(&ColorScheme::onBackground);  // where the search entry's own fill shows
        rows()->addWidget(m_search);
        auto *divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setFixedHeight(1);
        divider->setStyleSheet(u"background: %1; border: none;"_s.arg(Theme::colors().outlineVariant.name()));
        rows()->addWidget(divider);
        rows()->addWidget(m_progress, 0, Qt::AlignHCenter);
        m_status = new MyText(QString(), {.textAlign = Qt::AlignHCenter});
        rows()->addWidget(m_status);
        connect(m_search, &QLineEdit::textChanged, this, [this] { showRows(); });
        // The first pass shows the spinner; it uses m_status, so it comes after that is set.
        showRows();
    }

    // Takes nullopt for a failed load and turns it into an empty list, so failure and an empty
    // answer look alike to the user.
    void setAccounts(std::optional<QList<BankAccount>> accounts)
    {
        m_loaded = true;
        m_accounts = accounts.value_or(QList<BankAccount>());
        showRows();
        m_search->setFocus();
    }

private:
    void showRows()
    {
        for (BankAccountRow *row : findChildren<BankAccountRow *>()) {
            // deleteLater waits for the event loop, so hiding takes the old one out of view and
            // layout at once.
            row->hide();
            row->deleteLater();
        }
        const QList<BankAccount> shown = filterBankAccounts(m_accounts, m_search->text());
        // A spinner while the list loads, "noDataFound" when it failed or is empty.
        m_progress->setVisible(!m_loaded);
        // This looks at the loaded accounts, not the filtered ones: a search without hits leaves
        // the list blank with no message.
        m_status->setText(m_loaded && m_accounts.isEmpty() ? Lang::get(u"noDataFound"_s) : QString());
        m_status->setVisible(!m_status->text().isEmpty());
        for (const BankAccount &account : shown) {
            auto *row = new BankAccountRow(account);
            // The lambda holds its own copy of the account, because the list it came from goes
            // away when this function returns.
            connect(row, &QAbstractButton::clicked, this,
                    [this, account] { answer(QVariant::fromValue(account)); });
            rows()->addWidget(row);
        }
    }

    MyTextField *m_search;
    CircularProgress *m_progress;
    MyText *m_status = nullptr;
    QList<BankAccount> m_accounts;
    bool m_loaded = false;
};

QCoro::Task<std::optional<QList<BankAccount>>> fetchMasterBankAccounts()
{
    const MyResult result = co_await BankAccount::requestItems(Branch::current().masterId);
    if (!result.status) {
        co_return std::nullopt;
    }
    Parsed<QList<BankAccount>> accounts = dataToBankAccounts(result);
    if (!accounts) {
        co_return std::nullopt;
    }
    co_return std::move(accounts).value();
}

}  // namespace

QList<BankAccount> filterBankAccounts(const QList<BankAccount> &accounts, const QString &search)
{
    if (search.isEmpty()) {
        return accounts;
    }
    QList<BankAccount> kept;
    for (const BankAccount &account : accounts) {
        // The fields are joined with nothing between them, so a search can match across a border:
        // name "Main" and code "501" give "Main501", which "n5" finds.
        const QString match = account.name + account.code + account.bankName;
        if (match.toLower().contains(search.toLower())) {
            kept.append(account);
        }
    }
    return kept;
}

QCoro::Task<std::optional<BankAccount>> chooseBankAccount(QString title)
{
    auto *sheet = new BankAccountSheet(title);
    // The user may dismiss the sheet while the accounts load; the guarded pointer then turns null
    // and setAccounts is skipped.
    QPointer<BankAccountSheet> self(sheet);
    // Opening without awaiting puts the sheet and its spinner on screen while the request runs;
    // the answer is awaited further down.
    auto opened = ListSheet::open(sheet, SheetSize{.initial = 0.7, .min = 0.4, .max = 0.9});
    std::optional<QList<BankAccount>> accounts = co_await fetchMasterBankAccounts();
    if (self) {
        self->setAccounts(std::move(accounts));
    }
    const QVariant chosen = co_await std::move(opened);
    if (!chosen.canConvert<BankAccount>()) {
        co_return std::nullopt;
    }
    co_return chosen.value<BankAccount>();
}
