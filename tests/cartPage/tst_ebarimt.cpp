// The e-receipt choice: which kinds it offers, the register keypads and lookup, the invoice
// account chooser, and what confirming stores for the sale.

#include "cartWorld.h"

#include "components/dialogs/myAlertDialog.h"
#include "components/ebarimt/bankAccountChooser.h"
#include "components/ebarimt/ebarimtContent.h"
#include "components/ebarimt/ebarimtDialog.h"
#include "components/ebarimt/invoiceConfirmDialog.h"
#include "components/ebarimt/slidingSegments.h"
#include "components/buttons/nextButton.h"
#include "components/numberKeys/numberKeysCommon.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/myText.h"
#include "core/metrics.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/branch.h"
#include "models/memberSale.h"
#include "providers/dataProvider.h"
#include "support/accessibleLookup.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"

#include <QAbstractButton>
#include <QImage>
#include <QJsonArray>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using cartTest::CartWorld;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace {

// Shared between a test and the callback of the dialog it opened. The value means something only
// once done is set; until then a false can't be told from "not answered yet".
struct ReceiptAnswer {
    bool done = false;
    bool value = false;
};

QJsonObject ebarimtMerchant(bool found, const QString &name)
{
    // Only the two fields the tests vary are parameters; the tax flags stay fixed for every
    // answer.
    return QJsonObject{{u"found"_s, found}, {u"vatpayer"_s, true}, {u"citypayer"_s, false},
                       {u"name"_s, name}};
}

QAbstractButton *ebarimtButton(QWidget *root, const QString &title)
{
    // Hidden buttons are passed over, so a button must really be shown to be found, and letter
    // case is ignored because a button may draw its title in another case than the translation.
    // Null when nothing matches.
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->text().compare(title, Qt::CaseInsensitive) == 0) {
            return button;
        }
    }
    return nullptr;
}

QStringList ebarimtLookups(const kelmtest::FakeBackOffice &office)
{
    // Returns the register numbers in the order they were asked for, so a test can check both how
    // many lookups ran and with what. Decoding is needed for Cyrillic numbers, which travel
    // percent-encoded in the query.
    QStringList numbers;
    for (const RecordedRequest &request : office.requests()) {
        if (request.path == u"merchant/info"_s) {
            numbers.append(QUrlQuery(QString::fromUtf8(request.query))
                               .queryItemValue(u"regno"_s, QUrl::FullyDecoded));
        }
    }
    return numbers;
}

}  // namespace

class TestEbarimt : public QObject {
    Q_OBJECT
    std::unique_ptr<CartWorld> m_world;

    EbarimtContent *content() const
    {
        // Null whenever something else is on top, such as an alert, the account chooser or the
        // invoice question. Tests that open one of those keep the pointer they got before.
        return qobject_cast<EbarimtContent *>(m_world->navigator->top());
    }

    std::shared_ptr<ReceiptAnswer> openDialog(bool hideForeign = false)
    {
        // The callback holds its own share of the answer, so it can still write to it after a
        // failed check has ended the test early. Events are processed once so that the dialog can
        // be on the navigator when this returns; callers still check content().
        auto answer = std::make_shared<ReceiptAnswer>();
        detached(showEbarimtDialog(hideForeign), m_world->navigator, [answer](bool value) {
            answer->done = true;
            answer->value = value;
        });
        QCoreApplication::processEvents();
        return answer;
    }

    std::shared_ptr<ReceiptAnswer> openSheet(EbarimtType type, bool hasInvoice,
                                             const QString &number = QString(), bool hideForeign = false)
    {
        // Works like openDialog() for the sheet form, which can open on a given kind and number.
        // The argument order differs from ebarimtModal(): here hasInvoice comes before the number,
        // so that the number can be left out.
        auto answer = std::make_shared<ReceiptAnswer>();
        detached(ebarimtModal(type, number, hasInvoice, hideForeign), m_world->navigator,
                 [answer](bool value) {
                     answer->done = true;
                     answer->value = value;
                 });
        QCoreApplication::processEvents();
        return answer;
    }

    void pressKeys(const QStringList &keys)
    {
        for (const QString &key : keys) {
            // The keypad and the button are fetched again for each key, because a key may swap
            // letters for digits: after "у" and "б" the letter keys give way. A failed check here
            // leaves this helper only; the calling test goes on, already marked as failed.
            QAbstractButton *button = content()->keys()->button(key);
            QVERIFY2(button, qPrintable(key));
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    void choose(int segment)
    {
        // The argument is the segment's value, not its place in the row: 2 is the company, 3 the
        // individual with the letter keypad, 5 the invoice. The invoice keeps its 5 even when the
        // foreign receipt, 4, is hidden and it stands fourth.
        QAbstractButton *button = content()->segments()->segment(segment);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private Q_SLOTS:
    void init()
    {
        m_world = std::make_unique<CartWorld>();
        QVERIFY(m_world->ready());
    }

    void cleanup()
    {
        m_world.reset();
        // The invoice account is kept outside the world, so dropping the world doesn't clear it.
        // Without these two lines an account set in one test would still be there in the next.
        setCurrentInvoiceAccountCode(QString());
        setCurrentInvoiceAccountName(QString());
    }

    void segmentsShown_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<bool>("hideForeign");
        QTest::addColumn<bool>("hasInvoice");
        QTest::addColumn<QList<int>>("shown");
        // The foreign receipt, 4, goes away when it is hidden or when the app runs for a user. The
        // invoice, 5, needs hasInvoice and is still withheld from a user, as the last row shows.
        QTest::newRow("waiter") << AppMode::waiter << false << false << QList<int>{1, 2, 3, 4};
        QTest::newRow("waiter, invoice") << AppMode::waiter << false << true
                                         << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("kiosk hides foreign") << AppMode::kiosk << true << true
                                             << QList<int>{1, 2, 3, 5};
        QTest::newRow("user") << AppMode::user << false << true << QList<int>{1, 2, 3};
    }

    void segmentsShown()
    {
        QFETCH(AppMode, mode);
        QFETCH(bool, hideForeign);
        QFETCH(bool, hasInvoice);
        QFETCH(QList<int>, shown);
        // The mode is set before the content is built, so that the content finds it in place when
        // it chooses its segments.
        Utils::setAppMode(mode);
        EbarimtContent receipt({.hasInvoice = hasInvoice, .hideForeign = hideForeign});
        QList<int> values;
        // The range runs one past each end of the known values 1 to 5, so a stray segment at 0 or
        // 6 would show up in the comparison too.
        for (int value = 0; value <= 6; ++value) {
            if (receipt.segments()->segment(value)) {
                values.append(value);
            }
        }
        QCOMPARE(values, shown);
    }

    // Both forms stand on a surface of their own: the sheet route draws only the barrier.
    void bothFormsPaintTheirSurface_data()
    {
        QTest::addColumn<bool>("isDialog");
        QTest::newRow("dialog") << true;
        QTest::newRow("sheet") << false;
    }

    void bothFormsPaintTheirSurface()
    {
        QFETCH(bool, isDialog);
        EbarimtContent receipt({.isDialog = isDialog});
        receipt.resize(600, 300);
        QImage shot(receipt.size(), QImage::Format_ARGB32);
        // The image starts transparent and the render flags leave out the window background, so a
        // pixel the content doesn't paint itself stays transparent and fails the comparison
        // instead of picking up a default colour.
        shot.fill(Qt::transparent);
        receipt.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        // The left margin, beside the content: the on-background, on which the fields' fill shows.
        QCOMPARE(shot.pixelColor(4, 150), Theme::colors().onBackground);
    }

    // Behind the fields, in the block that scrolls, is the content's own surface: the fields'
    // fill shows on it.
    void fieldsStandOnTheSurface()
    {
        // The company kind is chosen because it opens with an entry field; the test needs one to
        // measure against. The content must also be shown first, or the field would not count as
        // visible.
        EbarimtContent receipt({.initialType = EbarimtType::company, .isDialog = false});
        receipt.resize(600, 700);
        receipt.show();
        MyTextField *entry = receipt.currentEntry();
        QVERIFY(entry && entry->isVisible());
        QImage shot(receipt.size(), QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        receipt.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        // The field's rectangle is moved into the content's coordinates, since the image is of the
        // content. QRect::bottom() is the field's last own row, so the pixel 3 below it lies just
        // outside the field, while the centre lies in its fill.
        const QRect field(entry->mapTo(&receipt, QPoint()), entry->size());
        QCOMPARE(shot.pixelColor(field.center().x(), field.bottom() + 3), Theme::colors().onBackground);
        QVERIFY(shot.pixelColor(field.center()) != Theme::colors().onBackground);
    }

    // The dialog keeps within a short window: the letter keypad's block scrolls, and the
    // buttons under it stay on the window.
    void dialogKeepsWithinTheWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
        QTest::newRow("1024 x 600") << QSize(1024, 600);
    }

    void dialogKeepsWithinTheWindow()
    {
        QFETCH(QSize, window);
        // The window takes its size before the dialog opens, and events are processed again after
        // the letter keypad appears, so that the geometry read below is the settled one.
        m_world->window->resize(window);
        QCoreApplication::processEvents();
        openDialog();
        choose(3);
        QVERIFY(content()->showsLetters());
        QCoreApplication::processEvents();
        const QRect room = m_world->window->rect();
        const QRect shown(content()->mapTo(m_world->window.get(), QPoint()), content()->size());
        QVERIFY2(room.contains(shown), qPrintable(u"%1 %2"_s.arg(shown.height()).arg(room.height())));
        auto *scroll = content()->findChild<QScrollArea *>();
        QVERIFY(scroll);
        // The scrolling block itself must lie inside the content; what it scrolls may be taller
        // than the block.
        const QRect block(scroll->mapTo(content(), QPoint()), scroll->size());
        QVERIFY(content()->rect().contains(block));
        QAbstractButton *onward = ebarimtButton(content(), Lang::get(u"continue"_s));
        QVERIFY(onward);
        // The rectangle is checked as well, because Qt calls a widget visible even when it lies
        // outside its parent's area, so having found the button doesn't prove that it can be
        // reached.
        QVERIFY(content()->rect().contains(QRect(onward->mapTo(content(), QPoint()), onward->size())));
    }

    void companyKeypad()
    {
        m_world->office.on("GET", u"merchant/info"_s,
                           FakeResponse::envelope(ebarimtMerchant(true, u"Таван Богд"_s)));
        // An account left from an earlier invoice choice. Confirming a company receipt must clear
        // it, which the last two checks of this test look for.
        setCurrentInvoiceAccountCode(u"7002"_s);
        setCurrentInvoiceAccountName(u"Салбар"_s);
        const auto answer = openDialog();
        QVERIFY(content());
        choose(2);
        // The point is ignored, so seven presses give six digits. That is one short of a full
        // company number, so no lookup may have started yet.
        pressKeys({u"1"_s, u"2"_s, u"."_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s});
        QCOMPARE(content()->currentEntry()->text(), u"123456"_s);
        QVERIFY(ebarimtLookups(m_world->office).isEmpty());
        // The 7 completes the number and starts the lookup. The 8 is dropped, as the field stops
        // at seven digits, and it must not cause a second request.
        pressKeys({u"7"_s, u"8"_s});
        QCOMPARE(content()->currentEntry()->text(), u"1234567"_s);
        QTRY_COMPARE_WITH_TIMEOUT(content()->name(), u"Таван Богд"_s, kelmtest::peerTimeout);
        QVERIFY(content()->isSave());
        QCOMPARE(ebarimtLookups(m_world->office), QStringList{u"1234567"_s});
        // The erase key forgets the found name; the full number is looked up again.
        pressKeys({u"backspace"_s});
        QCOMPARE(content()->name(), Lang::get(u"register"_s));
        QVERIFY(!content()->isSave());
        pressKeys({u"7"_s});
        QTRY_COMPARE_WITH_TIMEOUT(content()->name(), u"Таван Богд"_s, kelmtest::peerTimeout);
        QCOMPARE(ebarimtLookups(m_world->office), QStringList(2, u"1234567"_s));

        // The dialog form ends with "continue", while the sheet form used by other tests ends with
        // "done". Confirming closes it with true and writes the kind, the number and the found
        // name to Utils.
        QTest::mouseClick(ebarimtButton(content(), Lang::get(u"continue"_s)), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QVERIFY(answer->value);
        QCOMPARE(Utils::ebarimtBillType(), EbarimtType::company);
        QCOMPARE(Utils::ebarimtCustomerNo(), u"1234567"_s);
        QCOMPARE(Utils::ebarimtCustomerName(), u"Таван Богд"_s);
        QCOMPARE(currentInvoiceAccountCode(), QString());
        QCOMPARE(currentInvoiceAccountName(), QString());
    }

    void personKeypad()
    {
        const auto answer = openDialog();
        choose(3);
        QVERIFY(content()->showsLetters());
        // Letters stay until two are in, then the digits take over. Lower-case keys give
        // upper-case text: "у" and "б" become "УБ".
        pressKeys({u"у"_s});
        QVERIFY(content()->showsLetters());
        pressKeys({u"б"_s});
        QCOMPARE(content()->currentEntry()->text(), u"УБ"_s);
        QVERIFY(!content()->showsLetters());
        // Erasing at the two letters removes both at once and brings the letter keypad back, so
        // the field goes from "УБ" straight to empty.
        pressKeys({u"backspace"_s});
        QCOMPARE(content()->currentEntry()->text(), QString());
        QVERIFY(content()->showsLetters());
        pressKeys({u"ө"_s, u"ү"_s, u"9"_s, u"."_s});
        QCOMPARE(content()->currentEntry()->text(), u"ӨҮ9"_s);
        // The first press takes the 9 and leaves "ӨҮ"; the second takes both letters together. The
        // point pressed before was ignored, or two presses would not be enough.
        pressKeys({u"backspace"_s, u"backspace"_s});
        QCOMPARE(content()->currentEntry()->text(), QString());
        QVERIFY(content()->showsLetters());
    }

    void lookupOutcomes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("message");
        // Both a failed request and an answer of "found false" raise an alert, the first with the
        // server's own text. A stale answer is dropped silently, so it has neither a found name
        // nor a message.
        QTest::newRow("found") << u"found"_s << true << QString();
        QTest::newRow("failure") << u"failure"_s << false << u"Регистр буруу"_s;
        QTest::newRow("found false") << u"not found"_s << false << Lang::get(u"merchant_not_found"_s);
        QTest::newRow("stale answer") << u"stale"_s << false << QString();
    }

    void lookupOutcomes()
    {
        QFETCH(QString, answer);
        QFETCH(bool, found);
        QFETCH(QString, message);
        m_world->office.on("GET", u"merchant/info"_s, [this, answer](const RecordedRequest &) {
            if (answer == u"failure"_s) {
                return FakeResponse::error(u"Регистр буруу"_s);
            }
            if (answer == u"stale"_s) {
                // The user erases a digit while the lookup runs.
                pressKeys({u"backspace"_s});
            }
            // The stale row gets a full, positive answer on purpose: if the content applied it
            // despite the erased digit, the name would become "Номин" and the checks below would
            // fail.
            return FakeResponse::envelope(ebarimtMerchant(answer != u"not found"_s,
                                                          answer == u"not found"_s
                                                              ? QString()
                                                              : u"Номин"_s));
        });
        openDialog();
        choose(2);
        pressKeys({u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s});
        // In the stale row nothing on the screen changes that could be waited for, so the test
        // waits for the request to arrive and for the office to settle before it reads the state.
        QTRY_COMPARE_WITH_TIMEOUT(ebarimtLookups(m_world->office).size(), 1, kelmtest::peerTimeout);
        QVERIFY(m_world->office.settle());
        EbarimtContent *receipt = content();
        if (!message.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyAlertDialog *>(m_world->navigator->top()), kelmtest::peerTimeout);
            QCOMPARE(qobject_cast<MyAlertDialog *>(m_world->navigator->top())->spokenName(),
                     Lang::get(u"error"_s));
            // The alert lies on top of the receipt, so content() gives null until it is popped.
            // Only then can the receipt be read again.
            m_world->navigator->pop();
            receipt = content();
        }
        QVERIFY(receipt);
        QCOMPARE(receipt->isSave(), found);
        // Without an accepted answer the name falls back to the "register" label, the same text
        // the company test sees after the erase key.
        QCOMPARE(receipt->name(), found ? u"Номин"_s : Lang::get(u"register"_s));
    }

    // An invoice sheet with a found company and a chosen account, ready to confirm.
    std::shared_ptr<ReceiptAnswer> openInvoiceToConfirm()
    {
        // Each step that doesn't work out returns null rather than failing a check, because
        // QVERIFY can't be used in a function that returns a value. The calling test verifies the
        // result instead.
        Utils::setAppMode(AppMode::waiter);
        Branch branch;
        branch.masterId = u"ms-1"_s;
        Branch::setCurrent(branch);
        m_world->office.on("GET", u"merchant/info"_s,
                           FakeResponse::envelope(ebarimtMerchant(true, u"Номин"_s)));
        m_world->office.on(
            "GET", u"bank/accounts"_s,
            FakeResponse::envelope(QJsonArray{
                QJsonObject{{u"id"_s, u"a1"_s}, {u"name"_s, u"Төв"_s}, {u"code"_s, u"5001"_s},
                            {u"bankName"_s, u"Хаан банк"_s}},
                QJsonObject{{u"id"_s, u"a2"_s}, {u"name"_s, u"Салбар"_s},
                            {u"code"_s, u"7002"_s}, {u"bankName"_s, u"Голомт"_s}}}));
        // The sheet opens on the individual and is then switched to the invoice, so the path by
        // way of the segments is covered as well.
        auto answer = openSheet(EbarimtType::person, true);
        if (!content()) {
            return nullptr;
        }
        choose(5);
        pressKeys({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s});
        // A found company alone isn't enough for an invoice: isSave() is true here while
        // canConfirm() must still be false, since no account has been chosen. If it could be
        // confirmed already, the helper gives up.
        if (!QTest::qWaitFor([this] { return content()->isSave(); }) || content()->canConfirm()) {
            return nullptr;
        }
        // Kept now because the account chooser will cover the sheet, and content() would then give
        // null. The same pointer is used below to tell that the sheet is on top again.
        EbarimtContent *receipt = content();
        QAccessibleInterface *tile = kelmtest::findAccessible(receipt, QAccessible::Button,
                                                              Lang::get(u"account"_s));
        if (!tile) {
            return nullptr;
        }
        kelmtest::pressAccessible(tile);
        QAbstractButton *account = nullptr;
        // The accounts come from the office, so the chooser may be open before its entries are. An
        // entry reads as name and code, "Салбар - 7002", and the second account is picked so that
        // merely taking the first would be noticed.
        if (!QTest::qWaitFor([&] { return (account = ebarimtButton(m_world->navigator->top(), u"Салбар - 7002"_s)); })) {
            return nullptr;
        }
        QTest::mouseClick(account, Qt::LeftButton);
        // Both conditions matter: the chooser has to be gone, and the sheet must have taken the
        // chosen account, which is what makes it ready to confirm.
        if (!QTest::qWaitFor([&] { return m_world->navigator->top() == receipt && receipt->canConfirm(); })) {
            return nullptr;
        }
        return answer;
    }

    // The confirmation before an invoice: what it shows, and "yes" or "no".
    InvoiceConfirmDialog *askInvoice()
    {
        // Call this on a sheet that can be confirmed, such as the one openInvoiceToConfirm()
        // leaves. The question appears after the click and not necessarily at once, so it is
        // waited for; null means it didn't come.
        QTest::mouseClick(ebarimtButton(content(), Lang::get(u"done"_s)), Qt::LeftButton);
        InvoiceConfirmDialog *question = nullptr;
        const auto asked = [&] {
            question = qobject_cast<InvoiceConfirmDialog *>(m_world->navigator->top());
            return question != nullptr;
        };
        return QTest::qWaitFor(asked) ? question : nullptr;
    }

    void invoiceWritesTheAccount()
    {
        const auto answer = openInvoiceToConfirm();
        QVERIFY(answer);
        InvoiceConfirmDialog *question = askInvoice();
        QVERIFY(question);
        QTest::mouseClick(ebarimtButton(question, Lang::get(u"yes"_s)), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QVERIFY(answer->value);
        // Each stored value has its own source: the number was typed, the company name came from
        // the lookup, and the account's code and name from the entry picked in the chooser.
        QCOMPARE(Utils::ebarimtBillType(), EbarimtType::invoice);
        QCOMPARE(Utils::ebarimtCustomerNo(), u"1234567"_s);
        QCOMPARE(Utils::ebarimtCustomerName(), u"Номин"_s);
        QCOMPARE(currentInvoiceAccountCode(), u"7002"_s);
        QCOMPARE(currentInvoiceAccountName(), u"Салбар"_s);
    }

    // The question is a third of the screen wide and shows each value under its grey label;
    // "no" stores nothing and leaves the sheet open.
    void invoiceAnsweredNoStoresNothing()
    {
        // Sets known values first, so that the comparisons at the end show that "no" left them
        // alone, whatever an earlier test had stored.
        Utils::setEbarimtBillType(EbarimtType::person);
        Utils::setEbarimtCustomerNo(QString());
        Utils::setEbarimtCustomerName(QString());
        const auto answer = openInvoiceToConfirm();
        QVERIFY(answer);
        EbarimtContent *receipt = content();
        InvoiceConfirmDialog *question = askInvoice();
        QVERIFY(question);
        QCOMPARE(question->width(), qRound(utils::screenWidth() / 3));
        QStringList shown;
        for (const MyText *text : question->findChildren<MyText *>()) {
            shown.append(text->text());
        }
        for (const QString &value : {Lang::get(u"name"_s) + u':', u"Номин"_s, Lang::get(u"register"_s) + u':',
                                     u"1234567"_s, Lang::get(u"account"_s) + u':', u"Салбар - 7002"_s}) {
            // Each value has to be the whole text of a label of its own. A label that joined
            // "Номин" to its caption would not match.
            QVERIFY2(shown.contains(value), qPrintable(value));
        }
        QTest::mouseClick(ebarimtButton(question, Lang::get(u"no"_s)), Qt::LeftButton);
        // The cast gives both sides the same pointer type, which QCOMPARE needs. Once the sheet is
        // on top again, the answer must still be open, as the sheet itself was neither confirmed
        // nor closed.
        QTRY_COMPARE_WITH_TIMEOUT(m_world->navigator->top(), static_cast<QWidget *>(receipt), kelmtest::peerTimeout);
        QVERIFY(!answer->done);
        QCOMPARE(Utils::ebarimtBillType(), EbarimtType::person);
        QCOMPARE(Utils::ebarimtCustomerNo(), QString());
        QCOMPARE(Utils::ebarimtCustomerName(), QString());
        QCOMPARE(currentInvoiceAccountCode(), QString());
        QCOMPARE(currentInvoiceAccountName(), QString());
    }

    // A sale's company with its number: shown as it is, "done" stays off and nothing is looked
    // up until the number is edited and found.
    void openedWithACompanyNumber()
    {
        m_world->office.on("GET", u"merchant/info"_s,
                           FakeResponse::envelope(ebarimtMerchant(true, u"Таван Богд"_s)));
        const auto answer = openSheet(EbarimtType::company, false, u"1234567"_s);
        QVERIFY(content());
        QCOMPARE(content()->segments()->value(), 2);
        QCOMPARE(content()->currentEntry()->text(), u"1234567"_s);
        auto *done = qobject_cast<NextButton *>(ebarimtButton(content(), Lang::get(u"done"_s)));
        QVERIFY(done);
        QVERIFY(!done->isActive());
        // A lookup that must not happen can't be waited for, so the test gives it a fixed time to
        // show up before checking that the list is empty.
        QTest::qWait(200);
        QVERIFY(ebarimtLookups(m_world->office).isEmpty());
        // The erase and the 7 lead back to the very same number, 1234567. It is the edit that
        // starts the lookup, not a difference in the number, and it starts exactly one.
        pressKeys({u"backspace"_s, u"7"_s});
        QTRY_VERIFY_WITH_TIMEOUT(done->isActive(), kelmtest::peerTimeout);
        QCOMPARE(ebarimtLookups(m_world->office), QStringList{u"1234567"_s});
    }

    // Kinds the sheet may open on: one it does not offer selects no segment yet confirms as it
    // is; a user never gets the foreign or invoice receipt.
    void openingKinds_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<EbarimtType>("initial");
        QTest::addColumn<bool>("hideForeign");
        QTest::addColumn<bool>("hasInvoice");
        QTest::addColumn<int>("selected");  // 0: no segment shows as selected
        QTest::addColumn<EbarimtType>("stored");
        // The foreign receipt has no segment here, so none is selected, yet confirming stores it
        // unchanged. For a user, in contrast, the invoice and the foreign receipt turn into the
        // individual's, segment 1, before anything is stored.
        QTest::newRow("foreign, hidden") << AppMode::waiter << EbarimtType::foreign << true << false << 0
                                         << EbarimtType::foreign;
        QTest::newRow("none") << AppMode::waiter << EbarimtType::none << false << false << 0 << EbarimtType::none;
        QTest::newRow("user, invoice") << AppMode::user << EbarimtType::invoice << false << true << 1
                                       << EbarimtType::person;
        QTest::newRow("user, foreign") << AppMode::user << EbarimtType::foreign << false << false << 1
                                       << EbarimtType::person;
    }

    void openingKinds()
    {
        QFETCH(AppMode, mode);
        QFETCH(EbarimtType, initial);
        QFETCH(bool, hideForeign);
        QFETCH(bool, hasInvoice);
        QFETCH(int, selected);
        QFETCH(EbarimtType, stored);
        Utils::setAppMode(mode);
        // A number left from an earlier choice. These kinds are confirmed without one, so
        // confirming must replace it with an empty number instead of letting it through to the
        // sale.
        Utils::setEbarimtCustomerNo(u"9999999"_s);
        const auto answer = openSheet(initial, hasInvoice, QString(), hideForeign);
        QVERIFY(content());
        const SlidingSegments *segments = content()->segments();
        // The control can hold a value that has no segment of its own. Such a value counts as 0
        // here, which is how the rows write "nothing selected".
        QCOMPARE(segments->segment(segments->value()) ? segments->value() : 0, selected);
        QVERIFY(content()->canConfirm());
        QTest::mouseClick(ebarimtButton(content(), Lang::get(u"done"_s)), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        QVERIFY(answer->value);
        QCOMPARE(Utils::ebarimtBillType(), stored);
        QCOMPARE(Utils::ebarimtCustomerNo(), QString());
    }

    // An individual's number typed on a physical keyboard: upper-cased, looked up once whole;
    // the on-screen keypad stays as it was.
    void personTypedOnAKeyboard()
    {
        m_world->office.on("GET", u"merchant/info"_s, FakeResponse::envelope(ebarimtMerchant(true, u"Бат"_s)));
        const auto answer = openSheet(EbarimtType::vatPerson, false);
        QVERIFY(content());
        MyTextField *entry = content()->currentEntry();
        QVERIFY(entry);
        QVERIFY(content()->showsLetters());
        for (const QChar typed : u"аө12345678"_s) {
            // The key code is unknown on purpose: the letter reaches the field as the event's
            // text, so the test doesn't rely on a keyboard layout that has Cyrillic keys.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(typed));
            QApplication::sendEvent(entry, &press);
        }
        QCOMPARE(entry->text(), u"АӨ12345678"_s);
        // The same two letters pressed on the screen would have brought up the digits, as
        // personKeypad() shows. Typing into the field directly leaves the keypad alone.
        QVERIFY(content()->showsLetters());
        QTRY_COMPARE_WITH_TIMEOUT(content()->name(), u"Бат"_s, kelmtest::peerTimeout);
        QVERIFY(content()->isSave());
        // Ten characters, two letters and eight digits, make the number whole. The single entry
        // shows that none of the nine shorter texts was looked up and that the number was sent in
        // upper case.
        QCOMPARE(ebarimtLookups(m_world->office), QStringList{u"АӨ12345678"_s});
    }

    // The keypad's columns and key size come from the room it is given: keys of at most 100 for
    // the digits, 80 for the letters.
    void keypadFollowsItsWidth_data()
    {
        QTest::addColumn<bool>("letters");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("keySize");
        // Seven keys of 79 take 553 of the 600, and the rest goes to the gaps; an eighth would
        // need 632. Likewise three digits at the full 100 would leave no room for gaps in 300, so
        // they shrink to 93.
        QTest::newRow("letters, 600") << true << 600 << 7 << 79;
        QTest::newRow("digits, 300") << false << 300 << 3 << 93;
        QTest::newRow("letters on a narrow window") << true << 340 << 4 << 78;
    }

    void keypadFollowsItsWidth()
    {
        QFETCH(bool, letters);
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, keySize);
        QStringList keys = numberKeys::standardKeys();
        if (letters) {
            keys.clear();
            // The range from а to я is 32 consecutive characters in Unicode. The letters ё, ө and
            // ү lie outside it, so this pad has fewer keys than the Mongolian alphabet, which is
            // enough for measuring rows.
            for (char16_t letter = u'а'; letter <= u'я'; ++letter) {
                keys.append(QString(QChar(letter)));
            }
        }
        // With columns at 0 the pad works out the count from the width. The key size given is an
        // upper limit, which each of the rows ends up below.
        NumberKeysCommon pad(keys, [](const QString &) {}, [] {},
                             {.keySize = letters ? 80 : 100, .columns = 0, .width = width});
        pad.resize(width, pad.heightForWidth(width));
        pad.show();
        QAbstractButton *first = pad.button(keys.first());
        QVERIFY(first);
        QCOMPARE(first->width(), keySize);
        int inFirstRow = 0;
        for (const QString &key : keys) {
            QAbstractButton *button = pad.button(key);
            // Keys that share the first key's vertical position are in its row, so counting them
            // gives the number of columns the pad really laid out, rather than one it reports.
            inFirstRow += button && button->y() == first->y() ? 1 : 0;
        }
        QCOMPARE(inFirstRow, columns);
        // Its least height never asks more than its keys take at that width.
        QVERIFY(pad.minimumSizeHint().height() <= pad.heightForWidth(width));
    }

    // On a wide window the sheet's content keeps to 600: the letter keypad runs 7 to a row.
    void sheetLettersRunSevenToARow()
    {
        EbarimtContent receipt({.initialType = EbarimtType::vatPerson, .isDialog = false});
        receipt.resize(1366, 700);
        receipt.show();
        QVERIFY(receipt.showsLetters());
        QAbstractButton *first = receipt.keys()->button(u"а"_s);
        // Here ё follows е, so it is the seventh letter and ж the eighth. The row must break
        // exactly between them.
        QAbstractButton *seventh = receipt.keys()->button(u"ё"_s);
        QAbstractButton *eighth = receipt.keys()->button(u"ж"_s);
        QVERIFY(first && seventh && eighth);
        // The same key size as the 600-wide row of keypadFollowsItsWidth(). Keys laid out over the
        // full 1366 would fit more than seven to a row.
        QCOMPARE(first->width(), 79);
        QCOMPARE(seventh->y(), first->y());
        QVERIFY(eighth->y() > first->y());
        QVERIFY(receipt.keys()->width() <= 600);
    }

    void aNewSaleForgetsTheInvoiceAccount_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("new sale") << u"initSale"_s;
        QTest::newRow("sale cleared") << u"clear"_s;
        QTest::newRow("payment cancelled") << u"cancelled"_s;
    }

    void aNewSaleForgetsTheInvoiceAccount()
    {
        QFETCH(QString, end);
        // The account must be set first; starting from an empty one, the final checks would pass
        // even if nothing had been cleared.
        setCurrentInvoiceAccountCode(u"7002"_s);
        setCurrentInvoiceAccountName(u"Салбар"_s);
        if (end == u"initSale"_s) {
            m_world->provider->initSale();
        } else {
            // Unlike initSale(), clearing the sale finishes later, so its end is reported through
            // a flag. The callback shares ownership of the flag, which keeps it valid even if the
            // wait runs out and the test returns.
            const auto cleared = std::make_shared<bool>(false);
            detached(MemberSale::clear(end == u"cancelled"_s), m_world->navigator,
                     [cleared] { *cleared = true; });
            QTRY_VERIFY_WITH_TIMEOUT(*cleared, kelmtest::peerTimeout);
        }
        QCOMPARE(currentInvoiceAccountCode(), QString());
        QCOMPARE(currentInvoiceAccountName(), QString());
    }

    void accountSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("empty") << QString() << QStringList{u"a1"_s, u"a2"_s};
        // Lower-case "төв" finds "Төв", and in the row for the bank upper-case "ХААН" finds "Хаан
        // банк", so case is ignored for Cyrillic in both directions.
        QTest::newRow("name, any case") << u"төв"_s << QStringList{u"a1"_s};
        QTest::newRow("code") << u"700"_s << QStringList{u"a2"_s};
        QTest::newRow("bank name") << u"ХААН"_s << QStringList{u"a1"_s};
        // The end of the name and the start of the code match as one run: "Төв" and "5001" are
        // searched as if written together, with nothing between them. A separator added there
        // would break this row.
        QTest::newRow("across name and code") << u"в50"_s << QStringList{u"a1"_s};
        QTest::newRow("nothing") << u"xyz"_s << QStringList{};
    }

    void accountSearch()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, kept);
        const QList<BankAccount> accounts{
            {.id = u"a1"_s, .name = u"Төв"_s, .code = u"5001"_s, .bankName = u"Хаан банк"_s},
            {.id = u"a2"_s, .name = u"Салбар"_s, .code = u"7002"_s, .bankName = u"Голомт"_s}};
        QStringList ids;
        for (const BankAccount &account : filterBankAccounts(accounts, search)) {
            ids.append(account.id);
        }
        // The ids are compared as a list, so the filter must also keep the accounts in the order
        // they came in, as the empty search shows with both of them.
        QCOMPARE(ids, kept);
    }
};

KELM_TEST(TestEbarimt)
#include "tst_ebarimt.moc"
