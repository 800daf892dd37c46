// The business's profile sheets as an owner uses them against the owner store: the bank
// account (chosen bank, looked-up account, the login password that confirms it), the e-receipt
// registration (looked up as it is typed) and the social accounts (edited in memory).

#include "branchSteps.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/ebarimt/slidingSegments.h"
#include "components/lists/iconRowsModel.h"
#include "components/modals/modalAppBar.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "kit/kitTestSupport.h"
#include "localize/lang.h"
#include "ownerWorld.h"
#include "providers/dataProvider.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/sns/masterSnsDetailModal.h"
#include "widgets/common/sns/snsTypeModal.h"
#include "widgets/restaurant/modals/bankInfoModal.h"
#include "widgets/restaurant/modals/masterSnsModal.h"
#include "widgets/restaurant/modals/vatInfoModal.h"

#include <QAbstractButton>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;
using restauranttest::OwnerWorld;
using restauranttest::topSheet;

namespace profileSheetsTest {

// Holds a blank, an ampersand and mixed case, so the exact comparison with the JSON body in the
// bank test fails if the sheet trims, escapes or folds what was typed.
const QString ownerPassword = u"Secret 1&x"_s;

// The owner's world with the four banks of the store; business "m-1" has no bank account yet
// unless `withAccount`, then the Golomt account by its IBAN.
struct BankWorld : OwnerWorld {
    // The store is filled first and `held` is parsed from it last, so the record given to the
    // sheets and the stored one start out equal. A master changed in the store after this does not
    // reach `held` by itself.
    explicit BankWorld(bool withAccount = false) : OwnerWorld(QJsonArray{restauranttest::storedBranch(u"b-1"_s, u"Төв"_s)})
    {
        // The array and the object taken from it are copies, as Qt's JSON types are values: the
        // edits count only once the object is put back with replace() and the array with
        // setMasters(). Index 0 has to be the business that storedAnswer() later reads as "m-1".
        QJsonArray masters = owners.masters();
        QJsonObject master = masters.at(0).toObject();
        // The five fields are blanked in both cases, so whatever account the default master
        // carries cannot leak into a test that needs none. `withAccount` then fills the same five
        // again.
        for (const QString key : {u"bankId"_s, u"bankName"_s, u"bankCode"_s, u"bankAccount"_s, u"bankAccountName"_s}) {
            master.insert(key, QJsonValue::Null);
        }
        if (withAccount) {
            master.insert(u"bankId"_s, u"bank-golomt"_s);
            master.insert(u"bankName"_s, u"Голомт банк"_s);
            master.insert(u"bankCode"_s, u"150000"_s);
            master.insert(u"bankAccount"_s, u"MN340015001105001234"_s);
            master.insert(u"bankAccountName"_s, u"Хангай ресторан ХХК"_s);
        }
        masters.replace(0, master);
        owners.setMasters(masters);
        owners.setPassword(ownerPassword);
        // The order matters: the tests choose a bank by its row in the picker and expect row 0 to
        // be code 050000 and row 1 to be 150000. A bank inserted before these two would make the
        // typed numbers belong to the wrong bank.
        owners.setBanks(QJsonArray{
            QJsonObject{{"id", "bank-khan"}, {"name", "Хаан банк"}, {"code", "050000"}, {"bankType", 0}},
            QJsonObject{{"id", "bank-golomt"}, {"name", "Голомт банк"}, {"code", "150000"}, {"bankType", 0}},
            QJsonObject{{"id", "bank-tdb"}, {"name", "Худалдаа хөгжлийн банк"}, {"code", "040000"}, {"bankType", 0}},
            QJsonObject{{"id", "bank-xac"}, {"name", "Хас банк"}, {"code", "320000"}, {"bankType", 0}}});
        // Each lookup entry ties a bank code and a plain account number to a holder and an IBAN.
        // Only the first two banks have one, so enterAccount() has numbers to use for rows 0 and 1
        // only.
        owners.addBankAccount(u"050000"_s, u"5012345678"_s, u"Хангай ресторан ХХК"_s, u"MN120005005012345678"_s);
        owners.addBankAccount(u"150000"_s, u"1105001234"_s, u"Хангай ресторан ХХК"_s, u"MN340015001105001234"_s);
        // Must stay after setMasters(), because storedAnswer() reads the store as it is at this
        // moment.
        held = std::make_shared<Master>(*dataToMaster(storedAnswer()));
    }

    // Wraps the stored business as a successful answer, so `held` is built by dataToMaster() from
    // JSON and not filled in field by field here.
    MyResult storedAnswer() const
    {
        MyResult answer;
        answer.status = true;
        answer.data = owners.master(u"m-1"_s);
        return answer;
    }

    // The sheets get this same pointer, not a copy. That is why a test can look here after a save,
    // or after a refused one, to see what the sheet did to the business.
    std::shared_ptr<Master> held;
};

// Taps row `row` of the painted list named `name` in the sheet on top.
bool tapListRow(const Navigator &navigator, const QString &name, int row)
{
    ListSheet *sheet = topSheet(navigator);
    auto *view = sheet ? sheet->findChild<IconRowsView *>(name) : nullptr;
    // A missing sheet or list gives false, so the caller's QVERIFY fails at that step instead of
    // the test crashing on a null pointer.
    return view && kelmtest::tapCard(view, view->model()->index(row, 0));
}

QString trailingText(QWidget *root, const QString &name)
{
    auto *text = root ? root->findChild<TileTrailingText *>(name) : nullptr;
    return text ? text->text() : u"<none>"_s;
}

// The information dialog on top says `key`'s translation; its button closes it.
bool infoSaysAndClose(const Navigator &navigator, const QString &key)
{
    // The result is false both when no dialog is up and when it says something else. In the second
    // case the dialog is left open, since the tap comes after the check.
    MyAlertDialog *dialog = kelmtest::topQuestion(navigator);
    if (!dialog) {
        return false;
    }
    const QList<MyText *> texts = dialog->findChildren<MyText *>();
    // It is enough that one of the dialog's texts contains the translation, so a title or further
    // words around it do not matter.
    const bool says = std::any_of(texts.cbegin(), texts.cend(),
                                  [&](const MyText *text) { return text->text().contains(Lang::get(key)); });
    return says && kelmtest::tap(dialog->findChild<Button *>());
}

// The bank sheet on top chooses the bank at `row` of the picker. A sheet's answer reaches the
// sheet beneath once the closing has finished: the steps wait for what it shows.
bool chooseBank(OwnerWorld &world, ListSheet *sheet, int row)
{
    if (!restauranttest::tapRow(sheet, u"bank"_s)) {
        return false;
    }
    // Two conditions, because the top sheet can differ from `sheet` by being null. The picker is
    // used right after this without another null check.
    if (!QTest::qWaitFor([&] { return topSheet(*world.navigator) != sheet && topSheet(*world.navigator); },
                         kelmtest::peerTimeout)) {
        return false;
    }
    auto *banks = topSheet(*world.navigator)->findChild<IconRowsView *>(u"banks"_s);
    // The name is read before the tap, as choosing a row closes the picker. A row past the end
    // gives an empty name, and the tap on it is then what has to fail.
    const QString name = banks ? banks->titles().value(row) : QString();
    return tapListRow(*world.navigator, u"banks"_s, row)
           && QTest::qWaitFor([&] { return trailingText(sheet, u"bankValue"_s) == name; }, kelmtest::peerTimeout);
}

// A value row of the sheet on top opened, its entry sheet saved with `text`, and the row
// showing `shown` afterwards.
bool enterValue(OwnerWorld &world, ListSheet *sheet, const QString &row, const QString &text, const QString &value,
                const QString &shown)
{
    // The wait matters because saveSheet() works on whatever is on top: called too early, it would
    // act on `sheet` itself and not on the entry sheet.
    if (!restauranttest::tapRow(sheet, row)
        || !QTest::qWaitFor([&] { return topSheet(*world.navigator) != sheet; }, kelmtest::peerTimeout)) {
        return false;
    }
    // Both halves are needed: the value alone could already be showing while the entry sheet is
    // still closing, and being on top alone does not mean the answer has been taken over. top()
    // also counts dialogs, so one left over `sheet` makes this time out.
    return restauranttest::saveSheet(*world.navigator, {text})
           && QTest::qWaitFor([&] { return world.navigator->top() == sheet && trailingText(sheet, value) == shown; },
                              kelmtest::peerTimeout);
}

// The bank sheet on top takes `account` through its entry sheet and the lookup.
bool enterAccount(OwnerWorld &world, ListSheet *sheet, const QString &account)
{
    // The row is expected to show the number as typed, even at a bank where the IBAN is what gets
    // stored: 1105001234 stays on the row while MN340015001105001234 is saved.
    return enterValue(world, sheet, u"account_number"_s, account, u"accountValue"_s, account);
}

// True means only that the password was typed and the button tapped. Whether the save went through
// is for the caller to wait for, which lets the refused save use the same steps.
bool typePasswordAndSave(ListSheet *sheet, const QString &password)
{
    auto *field = sheet->findChild<MyTextField *>(u"bankPassword"_s);
    // A field that shows its text in the clear counts as a failure, so each test that saves also
    // checks that the password is masked.
    if (!field || field->echoMode() != QLineEdit::Password) {
        return false;
    }
    field->setFocus();
    restauranttest::typeText(field, password);
    return kelmtest::tap(sheet->findChild<NextButton *>(u"bankSave"_s));
}

// Without an `id` the account stands for one that has none yet; the test that passes "s-1" does so
// to see the id survive an edit.
MasterSns account(SnsType type, const QString &url, const QString &id = QString())
{
    MasterSns sns;
    sns.id = id;
    sns.type = type;
    sns.url = url;
    return sns;
}

// `vatpayer` follows `found`, so a known merchant must also turn on `isVatPayer`. The name is sent
// as given even when `found` is false, which lets a test show that the flag decides and not the
// presence of a name.
QJsonObject merchant(bool found, const QString &name = QString())
{
    return {{"found", found}, {"vatpayer", found}, {"citypayer", false}, {"name", name}};
}


// Every test builds its own world, so request counts and store changes start afresh for each test
// and each data row. The usual course is to open a sheet under kittest::watch(), drive it through
// the helpers above, then compare the watched answer, the recorded requests, the store and the
// shared record. A slot ending in _data supplies the rows for the test of the same name.
class TestBusinessProfileSheets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What is stored as the account: the typed number at the bank without IBANs, else the
    // IBAN the lookup gave; the password reaches only that one request.
    void bankStoresTypedNumberOrIban_data()
    {
        QTest::addColumn<int>("bankRow");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // This account is set up with an IBAN too, MN120005005012345678, yet the typed 5012345678
        // is expected: the choice hangs on the bank and not on whether the account has an IBAN.
        QTest::newRow("050000 stores the typed number") << 0 << u"5012345678"_s << u"5012345678"_s;
        QTest::newRow("another bank stores the IBAN") << 1 << u"1105001234"_s << u"MN340015001105001234"_s;
    }

    void bankStoresTypedNumberOrIban()
    {
        QFETCH(int, bankRow);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        BankWorld world;
        auto answer = kittest::watch(bankInfoModal(world.held));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        ListSheet *sheet = topSheet(*world.navigator);
        // Checked before any step, so that the later tap on save is known to work because of what
        // was entered in between.
        QVERIFY(!sheet->findChild<NextButton *>(u"bankSave"_s)->isActive());
        QVERIFY(chooseBank(world, sheet, bankRow));
        QVERIFY(enterAccount(world, sheet, typed));
        QCOMPARE(trailingText(sheet, u"holderValue"_s), u"Хангай ресторан ХХК"_s);
        QVERIFY(typePasswordAndSave(sheet, ownerPassword));
        // The answer arrives when the sheet has closed. Everything below reads finished state, so
        // none of it needs a wait of its own.
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QCOMPARE(answer->value, std::optional(u"refresh"_s));

        const QList<RecordedRequest> saves = world.office.requests("PUT", u"master"_s);
        // The exact count also guards the at(0) below and shows that one tap makes one request.
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.at(0).query, QByteArray("field=bankInfo"));
        QCOMPARE(saves.at(0).json()[u"password"_s].toString(), ownerPassword);
        // The same value is checked in three places: in the request, in the store and in the
        // shared record. A sheet that sent the IBAN but kept the typed number in memory would pass
        // the first two and fail the third.
        QCOMPARE(saves.at(0).json()[u"bankAccount"_s].toString(), stored);
        QCOMPARE(world.owners.master(u"m-1"_s)[u"bankAccount"_s].toString(), stored);
        QCOMPARE(world.held->bankAccount, std::optional(stored));
        QCOMPARE(world.held->bankAccountName, std::optional(u"Хангай ресторан ХХК"_s));
        // The banks were asked for once.
        QCOMPARE(world.office.requests("GET", u"banks"_s).size(), 1);

        // The record holds no password: a later change of the business sends none.
        auto vat = kittest::watch(vatInfoModal(world.held));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        auto *giveVat = topSheet(*world.navigator)->findChild<MySwitch *>(u"giveVatSwitch"_s);
        QVERIFY(kelmtest::tap(giveVat));
        // The count includes the bank save from above, so the switch's own request is the second
        // one, at index 1.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"master"_s).size(), 2, kelmtest::peerTimeout);
        const RecordedRequest later = world.office.requests("PUT", u"master"_s).at(1);
        QCOMPARE(later.query, QByteArray("field=giveVat"));
        // Compared as a QJsonValue and not through toString(): a key absent from the body reads as
        // undefined, which toString() would turn into an empty string and so hide.
        QCOMPARE(later.json()[u"password"_s], QJsonValue(u""_s));
    }

    // Save stays out of reach without a bank, an account and a holder; without a password it
    // asks for one. Nothing is sent in any case.
    void noSaveWithoutBankAccountOrPassword_data()
    {
        QTest::addColumn<int>("steps");  // 0 nothing, 1 bank chosen, 2 and account entered
        QTest::newRow("no bank") << 0;
        QTest::newRow("no account") << 1;
        QTest::newRow("no password") << 2;
    }

    void noSaveWithoutBankAccountOrPassword()
    {
        // The steps add up: 2 runs the blocks for 1 and 2, while 0 runs only the block that meets
        // the missing bank.
        QFETCH(int, steps);
        BankWorld world;
        auto answer = kittest::watch(bankInfoModal(world.held));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        ListSheet *sheet = topSheet(*world.navigator);
        auto *save = sheet->findChild<NextButton *>(u"bankSave"_s);
        if (steps == 0) {
            // The account needs a bank first.
            QVERIFY(restauranttest::tapRow(sheet, u"account_number"_s));
            QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
            QVERIFY(infoSaysAndClose(*world.navigator, u"choose_bank"_s));
        }
        if (steps >= 1) {
            QVERIFY(chooseBank(world, sheet, 1));
        }
        if (steps >= 2) {
            QVERIFY(enterAccount(world, sheet, u"1105001234"_s));
        }
        // A missing password does not switch the button off. With steps 2 it is active and the tap
        // brings up the question; with 0 and 1 it stays inactive.
        QCOMPARE(save->isActive(), steps == 2);
        if (steps == 2) {
            QVERIFY(kelmtest::tap(save));
            QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
            QVERIFY(infoSaysAndClose(*world.navigator, u"enter_login_password"_s));
        }
        // Absence can only be judged once the office has gone quiet; without settling first, a
        // request still on its way would be missed and the check would pass too soon.
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("PUT", u"master"_s).isEmpty());
        QVERIFY(!answer->done);
        // The chosen bank lives in the sheet until a save: even after steps 1 and 2 the shared
        // record must have no bank. Null and empty both count as none.
        QVERIFY(!world.held->bankId || world.held->bankId->isEmpty());
    }

    // A refused save leaves the business as it was and the sheet open with what was entered.
    void failedSaveRestores()
    {
        // Starts with the Golomt account so that there is something to restore, and the steps
        // below pick another bank and number. With an empty record, a sheet that wiped the fields
        // on failure would look right.
        BankWorld world(true);
        auto answer = kittest::watch(bankInfoModal(world.held));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        ListSheet *sheet = topSheet(*world.navigator);
        QVERIFY(chooseBank(world, sheet, 0));
        QVERIFY(enterAccount(world, sheet, u"5012345678"_s));
        QVERIFY(typePasswordAndSave(sheet, u"wrong"_s));
        // The wrong password is not caught in the sheet: the request does go out, and the refusal
        // comes from the store.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"master"_s).size(), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != sheet, kelmtest::peerTimeout);  // the refusal
        QCOMPARE(world.held->bankId, std::optional(u"bank-golomt"_s));
        QCOMPARE(world.held->bankCode, std::optional(u"150000"_s));
        QCOMPARE(world.held->bankAccount, std::optional(u"MN340015001105001234"_s));
        QCOMPARE(world.owners.master(u"m-1"_s)[u"bankAccount"_s].toString(), u"MN340015001105001234"_s);
        QVERIFY(!answer->done);
        // The account entered stays for another try, but the password field is emptied, so it has
        // to be typed again.
        QCOMPARE(trailingText(sheet, u"accountValue"_s), u"5012345678"_s);
        QCOMPARE(sheet->findChild<MyTextField *>(u"bankPassword"_s)->text(), QString());
    }

    // Without a lookup in this sheet the stored account goes back unchanged, never empty.
    void saveWithoutLookupKeepsTheStoredAccount()
    {
        BankWorld world(true);
        auto answer = kittest::watch(bankInfoModal(world.held));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        ListSheet *sheet = topSheet(*world.navigator);
        QCOMPARE(trailingText(sheet, u"bankValue"_s), u"Голомт банк"_s);
        // Only the holder's name is changed. That makes the sheet savable without touching the
        // account row, so no lookup supplies an IBAN during this save.
        QVERIFY(enterValue(world, sheet, u"account_name"_s, u"Хангай ХХК"_s, u"holderValue"_s, u"Хангай ХХК"_s));
        QVERIFY(typePasswordAndSave(sheet, ownerPassword));
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        const RecordedRequest sent = world.office.requests("PUT", u"master"_s).at(0);
        // The stored IBAN must be sent whole although the user never entered an account here; a
        // sheet that sent only its latest lookup result would send nothing and wipe the account.
        QCOMPARE(sent.json()[u"bankAccount"_s].toString(), u"MN340015001105001234"_s);
        QCOMPARE(sent.json()[u"bankAccountName"_s].toString(), u"Хангай ХХК"_s);
        QCOMPARE(world.held->bankAccountName, std::optional(u"Хангай ХХК"_s));
    }

    // The seventh digit of a company number starts the lookup; a known number is saved with
    // what the registry says, an unknown one changes nothing.
    void companyNumberIsLookedUpAtItsSeventhDigit_data()
    {
        QTest::addColumn<bool>("found");
        QTest::newRow("known") << true;
        QTest::newRow("unknown") << false;
    }

    void companyNumberIsLookedUpAtItsSeventhDigit()
    {
        QFETCH(bool, found);
        BankWorld world;
        // These fields are set on the shared record alone, not in the store, and before the sheet
        // opens, because the sheet takes its starting state from the record. The code is cleared
        // so that typing begins in an empty field and the digit count is exact.
        world.held->giveVat = true;
        world.held->entityType = EntityType::organization;
        world.held->entityCode.clear();
        // A copy by value, taken before the sheet can touch the record, for the unknown number to
        // be compared against.
        const Master before = *world.held;
        // The same name is answered in both rows and only `found` differs, so the unknown row
        // fails if the sheet takes over a name without looking at the flag.
        world.office.on("GET", u"merchant/info"_s, FakeResponse::envelope(merchant(found, u"Ногоон навч ХХК"_s)));
        auto closed = kittest::watch(vatInfoModal(world.held));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        auto *company = topSheet(*world.navigator)->findChild<MyTextField *>(u"companyNo"_s);
        QVERIFY(company && company->isVisible());
        company->setFocus();
        restauranttest::typeText(company, u"123456"_s);
        // Six digits must not start a lookup. Settling first makes sure that a request already
        // begun would have been recorded.
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("GET", u"merchant/info"_s).isEmpty());
        restauranttest::typeText(company, u"7"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"merchant/info"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("GET", u"merchant/info"_s).at(0).query, QByteArray("regno=1234567"));
        // For an unknown number the lookup is the last thing to happen: no save follows, the
        // record keeps its code and name, and the field keeps 1234567 so that it can be corrected.
        if (!found) {
            QVERIFY(world.office.settle());
            QVERIFY(world.office.requests("PUT", u"master"_s).isEmpty());
            QCOMPARE(world.held->entityCode, before.entityCode);
            QCOMPARE(world.held->entityName, before.entityName);
            QCOMPARE(company->text(), u"1234567"_s);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(world.held->entityCode, u"1234567"_s, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("PUT", u"master"_s).at(0).query, QByteArray("field=entityInfo"));
        QCOMPARE(world.held->entityName, u"Ногоон навч ХХК"_s);
        QVERIFY(world.held->isVatPayer);
        QCOMPARE(world.owners.master(u"m-1"_s)[u"entityCode"_s].toString(), u"1234567"_s);
    }

    // An answer for a number no longer in the field is dropped.
    void staleAnswerIsDropped()
    {
        BankWorld world;
        world.held->giveVat = true;
        world.held->entityType = EntityType::organization;
        const QString storedCode = world.held->entityCode;
        world.office.on("GET", u"merchant/info"_s, FakeResponse::envelope(merchant(true, u"Ногоон навч ХХК"_s)));
        // The answer is kept back until release(), which gives the test time to change the field
        // while the lookup is under way.
        world.office.hold("GET", u"merchant/info"_s);
        auto closed = kittest::watch(vatInfoModal(world.held));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        auto *company = topSheet(*world.navigator)->findChild<MyTextField *>(u"companyNo"_s);
        company->setFocus();
        // The field may open with the stored code in it, so it is emptied first; otherwise the
        // seven digits would be added to it.
        company->selectAll();
        QTest::keyClick(company, Qt::Key_Backspace);
        restauranttest::typeText(company, u"1234567"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        // Leaves 123456 in the field: no longer the number asked about, and too short to start a
        // second lookup whose answer could blur the result.
        QTest::keyClick(company, Qt::Key_Backspace);
        QVERIFY(world.office.release());
        QVERIFY(world.office.settle());
        // The held answer describes a known company, so a sheet that accepted it would save at
        // once. No PUT after settling therefore shows that it was dropped.
        QVERIFY(world.office.requests("PUT", u"master"_s).isEmpty());
        QCOMPARE(world.held->entityCode, storedCode);
    }

    // A person's number is shown, looked up and saved upper-cased; the saved kind empties the
    // other kind's field, which kept its text until then.
    void savedNumberEmptiesTheOtherKind()
    {
        BankWorld world;
        world.held->giveVat = true;
        world.held->entityType = EntityType::organization;
        world.office.on("GET", u"merchant/info"_s, FakeResponse::envelope(merchant(true, u"Болормаа Түмэн"_s)));
        auto closed = kittest::watch(vatInfoModal(world.held));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        ListSheet *sheet = topSheet(*world.navigator);
        auto *company = sheet->findChild<MyTextField *>(u"companyNo"_s);
        auto *person = sheet->findChild<MyTextField *>(u"personNo"_s);
        company->setFocus();
        company->selectAll();
        QTest::keyClick(company, Qt::Key_Backspace);
        // Three digits are too few for a lookup, so this text is never saved. It is there to be
        // found gone once the other kind has been saved.
        restauranttest::typeText(company, u"765"_s);
        QVERIFY(kelmtest::tap(sheet->findChild<SlidingSegments *>(u"entityKind"_s)->segment(1)));
        QVERIFY(person->isVisible());
        QCOMPARE(world.held->entityType, EntityType::organization);  // chosen, not saved
        person->setFocus();
        restauranttest::typeText(person, u"уб12345678"_s);
        QCOMPARE(person->text(), u"УБ12345678"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.held->entityType, EntityType::individual, kelmtest::peerTimeout);
        // The query carries the upper-cased letters as percent-encoded UTF-8: У is D0 A3 and Б is
        // D0 91, followed by the eight digits. The lower-case letters typed would give other
        // bytes.
        QCOMPARE(world.office.requests("GET", u"merchant/info"_s).at(0).query,
                 QByteArray("regno=%D0%A3%D0%91"
                            "12345678"));
        QCOMPARE(world.held->entityCode, u"УБ12345678"_s);
        QCOMPARE(world.owners.master(u"m-1"_s)[u"entityCode"_s].toString(), u"УБ12345678"_s);
        // The store holds the kind as a number, and 1 is what the individual kind is sent as.
        QCOMPARE(world.owners.master(u"m-1"_s)[u"entityType"_s].toInt(), 1);
        QCOMPARE(company->text(), QString());
        QCOMPARE(person->text(), u"УБ12345678"_s);
    }

    // The sheet's kind and link reach the account only through save; the link without blanks.
    void socialAccountWrittenOnlyOnSave_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("dismissed") << false;
    }

    void socialAccountWrittenOnlyOnSave()
    {
        QFETCH(bool, save);
        // No bank data or branches are needed: the account is passed straight to the sheet, and
        // the world is here for its navigator and for recording that nothing is sent.
        OwnerWorld world(QJsonArray{});
        auto answer = kittest::watch(masterSnsDetailModal(account(SnsType::facebook, u"https://fb.com/a"_s, u"s-1"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        ListSheet *sheet = topSheet(*world.navigator);
        QVERIFY(restauranttest::tapRow(sheet, u"sns_type"_s));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator) != sheet, kelmtest::peerTimeout);
        // Row 5 is the website kind, as the label awaited below shows. Unlike the bank picker,
        // this one does not close on the tap: its own save button has to confirm the row.
        QVERIFY(tapListRow(*world.navigator, u"snsTypes"_s, 5));
        QVERIFY(kelmtest::tap(topSheet(*world.navigator)->findChild<NextButton *>(u"snsTypeSave"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(trailingText(sheet, u"snsTypeValue"_s), Lang::get(u"sns_website"_s),
                                  kelmtest::peerTimeout);
        // While the sheet is open the row keeps the link exactly as typed, blanks included. They
        // are cut only in the answer, so the two checks differ on purpose.
        QVERIFY(enterValue(world, sheet, u"sns_url"_s, u"  https://green.mn  "_s, u"snsUrlValue"_s,
                           u"  https://green.mn  "_s));
        // The title keeps the stored kind.
        QCOMPARE(static_cast<ModalAppBar *>(sheet->header())->titleText()->text(), u"FACEBOOK"_s);
        if (save) {
            QVERIFY(kelmtest::tap(sheet->findChild<NextButton *>(u"snsSave"_s)));
        } else {
            QVERIFY(world.navigator->close(sheet));
        }
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        // A dismissed sheet still finishes, but with no value. That is how the caller tells it
        // from a save, and why the value is read only under `save`.
        QCOMPARE(answer->value.has_value(), save);
        if (save) {
            QCOMPARE(answer->value->kind, SnsDetailAnswer::Kind::saved);
            QCOMPARE(answer->value->account.type, SnsType::website);
            QCOMPARE(answer->value->account.url, u"https://green.mn"_s);
            // The id must come back unchanged although kind and link are both new, or the edit
            // could no longer be matched to the account it began with.
            QCOMPARE(answer->value->account.id, u"s-1"_s);
        }
        QVERIFY(world.office.requests().isEmpty());
    }

    // Only an account that exists (it has a link) offers delete; a new one saves only with a
    // link that is more than blanks.
    void deleteOnlyForAnExistingAccount_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("deletable");
        QTest::newRow("existing") << u"https://fb.com/a"_s << true;
        QTest::newRow("new") << QString() << false;
    }

    void deleteOnlyForAnExistingAccount()
    {
        QFETCH(QString, url);
        QFETCH(bool, deletable);
        OwnerWorld world(QJsonArray{});
        auto answer = kittest::watch(masterSnsDetailModal(account(SnsType::facebook, url)));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        ListSheet *sheet = topSheet(*world.navigator);
        auto *remove = sheet->findChild<MyIconButton *>(u"snsDelete"_s);
        QCOMPARE(remove->isActive(), deletable);
        QCOMPARE(sheet->findChild<NextButton *>(u"snsSave"_s)->isActive(), deletable);
        // Tapped in both rows. An inactive button is expected to take the tap without effect, so
        // the check that follows is on the question and not on the tap.
        QVERIFY(kelmtest::tap(remove));
        if (!deletable) {
            // Waits for something that must not happen, so the full 200 ms always pass in the good
            // case; the long peerTimeout would only slow the test down.
            QVERIFY(!QTest::qWaitFor([&] { return kelmtest::topQuestion(*world.navigator) != nullptr; }, 200));
            // Blanks alone keep save out of reach.
            QVERIFY(enterValue(world, sheet, u"sns_url"_s, u"   "_s, u"snsUrlValue"_s, u"   "_s));
            QVERIFY(!sheet->findChild<NextButton *>(u"snsSave"_s)->isActive());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        // The tap on delete only asks. The sheet gives its `deleted` answer after the question has
        // been confirmed.
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"delete"_s));
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QCOMPARE(answer->value->kind, SnsDetailAnswer::Kind::deleted);
    }

    // The list sheet adds at the end and removes at once, in the business's own list.
    void listSheetEditsTheAccountsInPlace()
    {
        OwnerWorld world(QJsonArray{});
        // Built in memory and unknown to the store, so every change checked below can only come
        // from the sheet editing this object's own list.
        auto master = std::make_shared<Master>();
        master->snsAccounts = {account(SnsType::facebook, u"https://fb.com/a"_s),
                               account(SnsType::instagram, u"https://ig.com/a"_s)};
        auto closed = kittest::watch(masterSnsModal(master));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator), kelmtest::peerTimeout);
        ListSheet *sheet = topSheet(*world.navigator);
        QCOMPARE(sheet->findChildren<DefaultTile *>(u"snsRow"_s).size(), 2);
        QVERIFY(kelmtest::tap(sheet->findChildren<DefaultTile *>(u"snsRow"_s).at(0)));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator) != sheet, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(topSheet(*world.navigator)->findChild<MyIconButton *>(u"snsDelete"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"delete"_s));
        QTRY_COMPARE_WITH_TIMEOUT(master->snsAccounts.size(), 1, kelmtest::peerTimeout);
        // The first of two different kinds was deleted, so finding instagram at index 0 shows that
        // the right entry went and not just that the count fell.
        QCOMPARE(master->snsAccounts.at(0).type, SnsType::instagram);

        QVERIFY(kelmtest::tap(sheet->findChild<NextButton *>(u"snsAdd"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(topSheet(*world.navigator) != sheet, kelmtest::peerTimeout);
        ListSheet *detail = topSheet(*world.navigator);
        // Only the link is entered. The kind is left alone, which is why the new account is
        // expected to be of kind `other` further down.
        QVERIFY(enterValue(world, detail, u"sns_url"_s, u"https://green.mn"_s, u"snsUrlValue"_s, u"https://green.mn"_s));
        QVERIFY(kelmtest::tap(detail->findChild<NextButton *>(u"snsSave"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(master->snsAccounts.size(), 2, kelmtest::peerTimeout);
        QCOMPARE(master->snsAccounts.at(1).url, u"https://green.mn"_s);
        QCOMPARE(master->snsAccounts.at(1).type, SnsType::other);
        // The rows are waited for separately, since the sheet may redraw after the list itself has
        // changed.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->findChildren<DefaultTile *>(u"snsRow"_s).size(), 2, kelmtest::peerTimeout);
        QVERIFY(world.office.requests().isEmpty());
    }

    void kindLabels_data()
    {
        // The kind is kept as a plain int so that a row can hold 9, which matches no kind and must
        // get the label of `other`.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("label");  // a translation key when it starts with "sns_"
        QTest::newRow("facebook") << 1 << u"Facebook"_s;
        QTest::newRow("tiktok") << 4 << u"TikTok"_s;
        QTest::newRow("website") << 5 << u"sns_website"_s;
        QTest::newRow("other") << 0 << u"sns_other"_s;
        QTest::newRow("out of range") << 9 << u"sns_other"_s;
    }

    void kindLabels()
    {
        QFETCH(int, kind);
        QFETCH(QString, label);
        OwnerWorld world(QJsonArray{});  // the shipped translations
        const QString shown = label.startsWith(u"sns_"_s) ? Lang::get(label) : label;
        // Guards the comparison below: if the key had no translation and came back as itself, both
        // sides could agree on the raw key. Plain labels such as TikTok are exempt, as they are
        // shown as they stand.
        QVERIFY(shown != label || !label.startsWith(u"sns_"_s));
        QCOMPARE(snsTypeLabel(static_cast<SnsType>(kind)), shown);
    }
};

KELM_TEST(TestBusinessProfileSheets)

}  // namespace profileSheetsTest

#include "tst_businessProfileSheets.moc"
