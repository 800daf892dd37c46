// The pages the settings rows open: the wallet per business (ids kept apart, the balance's
// signs, the chooser's name cut), the help topics and their pages, the terms with their
// approval, and the contact page's links.

#include "settingsWorld.h"

#include "components/buttons/button.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/nextButton.h"
#include "components/lists/walletMovementsModel.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/appVersion.h"
#include "providers/dataProvider.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/settings/contact.h"
#include "widgets/settings/privacy.h"
#include "widgets/settings/support.h"
#include "widgets/settings/supportDetail.h"
#include "widgets/settings/wallet.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using settingsTest::SettingsWorld;

namespace {

// One movement as the wallet's history lists it. Type and date are fixed because the tests vary
// just the business, the amount and `att`.
QJsonObject movementJson(const QString &id, const QString &masterId, const QString &masterName, double amount, int att)
{
    return {{u"id"_s, id},         {u"masterId"_s, masterId}, {u"masterName"_s, masterName},
            {u"amount"_s, amount}, {u"att"_s, att},           {u"type"_s, 0},
            {u"date"_s, u"2026-03-01T10:00:00"_s}};
}

// Pushes a page and returns it with its own type once it is on top and visible. The push is
// detached because awaiting it yields the route's answer, as recordAnswer() shows, so waiting for
// it here would hold the test until the page closes.
template <typename Page>
Page *push(SettingsWorld &world, Page *page)
{
    detached(world.navigator->push(page), world.window.get());
    QTest::qWaitFor([&world, page] { return world.navigator->top() == page && page->isVisible(); },
                    kelmtest::peerTimeout);
    return page;
}

// `done` tells a route that has not answered from one that answered with an invalid QVariant.
struct Answer {
    QVariant value;
    bool done = false;
};

// Shared with the test: a route still open when the test ends answers after it.
QCoro::Task<void> recordAnswer(Navigator *navigator, QWidget *page, std::shared_ptr<Answer> answer)
{
    // The value is stored before `done` is raised, so a test that sees `done` can read the value.
    answer->value = co_await navigator->push(page);
    answer->done = true;
}

// Takes the place of the desktop's handler for a link scheme and keeps the links in the order they
// came. QDesktopServices finds the slot by the name "open" at run time, so renaming it breaks the
// tests without a compile error.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

}  // namespace

class TestAccountPages : public QObject {
    Q_OBJECT
    UrlRecorder recorder;

private Q_SLOTS:
    void initTestCase()
    {
        // The handlers hold for the whole process and not just for this class, which is why
        // cleanupTestCase() takes the same two schemes off again.
        for (const QString &scheme : {u"tel"_s, u"mailto"_s}) {
            QDesktopServices::setUrlHandler(scheme, &recorder, "open");
        }
    }
    void cleanupTestCase()
    {
        for (const QString &scheme : {u"tel"_s, u"mailto"_s}) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }

    // Ids "1" and "12" are two businesses; "att" 1 is money in and anything else money out.
    void walletKeepsBusinessesApart()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(AppMode::user);
        // Registered before the page is pushed, since the wallet loads its history by itself.
        // Movements a, c and d belong to business "1", and b to business "12".
        world.office.on("GET", u"member/wallet/history"_s,
                        FakeResponse::envelope(QJsonArray{movementJson(u"a"_s, u"1"_s, u"One"_s, 5000, 1),
                                                          movementJson(u"b"_s, u"12"_s, u"Twelve"_s, 700, 1),
                                                          movementJson(u"c"_s, u"1"_s, u"One"_s, 1000, 0),
                                                          movementJson(u"d"_s, u"1"_s, u"One"_s, 2000, 2)}));
        Wallet *wallet = push(world, new Wallet);
        // The first business is chosen without a tap and shows a, c and d. Matching ids by prefix
        // instead of by equality would let b in and give four rows.
        QTRY_COMPARE_WITH_TIMEOUT(wallet->rowWidgets().size(), 3, kelmtest::peerTimeout);
        QCOMPARE(wallet->masters().size(), 2);
        QCOMPARE(wallet->chosen()->id, u"1"_s);
        QList<double> amounts;
        for (int row = 0; row < wallet->model()->rowCount(); ++row) {
            amounts.append(wallet->model()->index(row).data(WalletMovementsModel::SignedAmountRole).toDouble());
        }
        // Both 0 and 2 in `att` turn the amount negative, so the balance is 5000 - 1000 - 2000 =
        // 2000.
        QCOMPARE(amounts, (QList<double>{5000, -1000, -2000}));
        QCOMPARE(wallet->balanceText()->text(), ExtendedDouble::toMoney(2000) + u"₮"_s);
        QCOMPARE(wallet->chooser()->titleText()->text(), u"One"_s);

        // There is no wait after choose(), so the rows and the balance must have changed by the
        // time it returns: b alone is left, with 700.
        wallet->choose(wallet->masters().at(1));
        QCOMPARE(wallet->rowWidgets().size(), 1);
        QCOMPARE(wallet->balanceText()->text(), ExtendedDouble::toMoney(700) + u"₮"_s);

        // A failed load keeps what shows.
        world.office.on("GET", u"member/wallet/history"_s, FakeResponse::error(u"Алдаа"_s));
        // Waiting for the refresh to end makes sure the failure has been handled; checked earlier,
        // unchanged rows would prove nothing. The phase must stay at content rather than turn to
        // an error that hides the rows.
        QCoro::waitFor(wallet->refreshArea()->refreshed());
        QCOMPARE(wallet->rowWidgets().size(), 1);
        QCOMPARE(wallet->masters().size(), 2);
        QCOMPARE(wallet->state()->phase(), ScreenState::Phase::content);
    }

    void chooserCutsLongNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // The limit is ten characters, counting the blank: six letters, the blank and three
        // letters fit exactly. One more and the first ten are kept with three dots behind them, so
        // the shown text is then longer than the name.
        QTest::newRow("ten") << u"Хангай ХХК"_s << u"Хангай ХХК"_s;
        QTest::newRow("eleven") << u"Хангай ХХК1"_s << u"Хангай ХХК..."_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void chooserCutsLongNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(Wallet::chooserText(name), shown);
    }

    void emptyWalletShowsThePlaceholder()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        world.office.on("GET", u"member/wallet/history"_s, FakeResponse::envelope(QJsonArray()));
        Wallet *wallet = push(world, new Wallet);
        QTRY_COMPARE_WITH_TIMEOUT(wallet->state()->phase(), ScreenState::Phase::empty, kelmtest::peerTimeout);
        // Without movements there is no business to choose, so chosen() must be tested before it
        // is dereferenced.
        QVERIFY(!wallet->chosen());
    }

    void helpsAskedOnlyWhileNoneAreHeld_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("none held") << false;
        QTest::newRow("held") << true;
    }
    void helpsAskedOnlyWhileNoneAreHeld()
    {
        QFETCH(bool, held);
        SettingsWorld world;
        QVERIFY(world.ready());
        // The office has an answer ready in both rows. If the page asked although topics are held,
        // the request would succeed and be counted instead of failing unnoticed.
        world.office.on("GET", u"helps"_s,
                        FakeResponse::envelope(QJsonArray{QJsonObject{{u"name"_s, u"Asked"_s}}}));
        if (held) {
            world.provider->setHelps({Help{u"Held"_s, {}}});
        }
        Support *support = push(world, new Support(*world.provider));
        const QString expected = held ? u"Held"_s : u"Asked"_s;
        // The empty check has to come first, as first() needs a row to return. The cast relies on
        // the help rows being DefaultTile objects.
        QTRY_VERIFY_WITH_TIMEOUT(!support->rowWidgets().isEmpty()
                                     && static_cast<DefaultTile *>(support->rowWidgets().first())->titleText()->text()
                                            == expected,
                                 kelmtest::peerTimeout);
        // The count is taken after the office has settled, so that a request sent late is still
        // counted; zero means little before that.
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("GET", u"helps"_s).size(), held ? 0 : 1);
    }

    void topicPages()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        // A topic without items is valid and gives neither pages nor dots.
        auto *empty = push(world, new SupportDetail(Help{u"Empty"_s, {}}));
        QCOMPARE(empty->pageCount(), 0);
        QCOMPARE(empty->dotCount(), 0);

        // The items cover an address, an empty address and no address at all. The first address
        // need not deliver a picture, since the test looks just for the widget that would hold it.
        const Help topic{u"Three"_s,
                         {HelpItem{u"One"_s, u"https://127.0.0.1:1/one.png"_s}, HelpItem{u"Two"_s, QString()},
                          HelpItem{u"Three"_s, std::nullopt}}};
        auto *detail = push(world, new SupportDetail(topic));
        QCOMPARE(detail->pageCount(), 3);
        QCOMPARE(detail->markedDot(), 0);
        // An empty picture address shows the note alone.
        QVERIFY(detail->pages()->widget(0)->findChild<QWidget *>(u"helpPicture"_s));
        QVERIFY(!detail->pages()->widget(1)->findChild<QWidget *>(u"helpPicture"_s));
        // Presses 20 pixels inside the right edge and releases 40 pixels beyond the swipe
        // distance, so the gesture counts whatever that constant is. No move events are sent, so
        // the page has to judge by the press and release points.
        const auto swipeLeft = [detail] {
            QWidget *pages = detail->pages();
            const QPoint right(pages->width() - 20, pages->height() / 2);
            QTest::mousePress(pages, Qt::LeftButton, {}, right);
            QTest::mouseRelease(pages, Qt::LeftButton, {}, right - QPoint(SupportDetail::swipeDistance + 40, 0));
        };
        swipeLeft();
        swipeLeft();
        QCOMPARE(detail->currentIndex(), 2);
        QCOMPARE(detail->markedDot(), 2);
        // Two swipes led from page 0 to page 2, the last. A third must stay there and not wrap
        // round to the first, and the left key then goes back to page 1.
        swipeLeft();
        QCOMPARE(detail->markedDot(), 2);
        QTest::keyClick(detail, Qt::Key_Left);
        QCOMPARE(detail->markedDot(), 1);
    }

    void termsKeysInOrder()
    {
        QStringList paragraphs;
        QStringList titles;
        // Splits the elements by kind, which keeps the order within each list but loses how titles
        // and paragraphs alternate; only the first elements are checked for that further down.
        for (const Privacy::Element &element : Privacy::elements()) {
            (element.kind == Privacy::Kind::title ? titles : paragraphs).append(QString::fromLatin1(element.key));
        }
        QStringList expected;
        // Written out because the keys do not simply count up: 22, 25 and 36 are not used, 29 and
        // 30 follow 35, and 44 stands between 40 and 41. A text added or moved in the terms needs
        // the same change here.
        for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 26,
                            27, 28, 31, 32, 33, 34, 35, 29, 30, 37, 38, 39, 40, 44, 41, 42, 43}) {
            expected.append(u"terms_text_%1"_s.arg(n));
        }
        QCOMPARE(paragraphs, expected);
        // Keys are compared letter for letter, so the blank in "collection_and use_information" is
        // part of the key.
        QCOMPARE(titles, (QStringList{u"explanation_words"_s, u"general_conditions"_s,
                                      u"collection_and use_information"_s, u"user_rights_obligations"_s,
                                      u"kelmv2_rights_obligations"_s, u"term_payment"_s,
                                      u"problem_and_dispute_resolution"_s, u"term_data_deletion"_s, u"other"_s}));
        // Each shows its own text, in that order.
        SettingsWorld world;
        QVERIFY(world.ready());
        auto *terms = push(world, new Privacy(true, false));
        QCOMPARE(terms->texts().size(), Privacy::elements().size());
        const auto shown = [terms](int i) { return static_cast<MyText *>(terms->texts().at(i))->text(); };
        // Element 0 is a paragraph shown as it is, and element 1 a title put in capitals. In
        // element 2 the "#bold_" marker must have been worked into the text and not be shown to
        // the reader.
        QCOMPARE(shown(0), Lang::get(u"terms_text_1"_s));
        QCOMPARE(shown(1), Lang::get(u"explanation_words"_s).toUpper());
        QVERIFY(!shown(2).contains(u"#bold_"_s));
        QVERIFY(shown(2).contains(u"Kelm"_s));
    }

    void termsApproval_data()
    {
        QTest::addColumn<bool>("showBack");
        QTest::addColumn<bool>("showApprove");
        QTest::newRow("read from the settings") << true << false;
        QTest::newRow("approved while creating a business") << false << true;
    }
    void termsApproval()
    {
        QFETCH(bool, showBack);
        QFETCH(bool, showApprove);
        SettingsWorld world;
        QVERIFY(world.ready());
        auto *terms = new Privacy(showBack, showApprove);
        const auto answer = std::make_shared<Answer>();
        detached(recordAnswer(world.navigator, terms, answer), world.window.get());
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() == terms && terms->isVisible(), kelmtest::peerTimeout);
        const MyBackButton *back = terms->findChild<MyBackButton *>();
        // A page without the back button may leave it out or hide it; both read as false here. The
        // approve button is held to more: unless asked for, it must not exist.
        QCOMPARE(back && back->isVisibleTo(terms), showBack);
        QCOMPARE(terms->approveButton() != nullptr, showApprove);
        // The page read from the settings is left open here, with its answer still pending; just
        // the approving page has an answer to check.
        if (!showApprove) {
            return;
        }
        QCOMPARE(terms->approveButton()->titleText()->text(), Lang::get(u"terms_approve"_s).toUpper());
        QVERIFY(kelmtest::tap(terms->approveButton()));
        QTRY_VERIFY_WITH_TIMEOUT(answer->done, kelmtest::peerTimeout);
        // Approving closes the route with true, which is what the code that pushed the terms
        // receives.
        QCOMPARE(answer->value, QVariant(true));
    }

    void phoneLink_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("link");  // empty: nothing opens
        QTest::newRow("digits") << u"70112233"_s << u"tel:70112233"_s;
        // Blanks are dropped, while the leading plus and the dash stay: "+976 7011-2233" becomes
        // "tel:+9767011-2233".
        QTest::newRow("country code, blank and dash") << u"+976 7011-2233"_s << u"tel:+9767011-2233"_s;
        QTest::newRow("not arrived") << QString() << QString();
        // Text with letters gives no link at all, so a value that carries its own scheme is never
        // handed to the desktop.
        QTest::newRow("a script") << u"javascript:alert(1)"_s << QString();
        QTest::newRow("another scheme") << u"https://example.org"_s << QString();
        // The text is refused as a whole and not cut down to the digits before the word.
        QTest::newRow("words") << u"7011 2233 ext 5"_s << QString();
        // Allowed characters alone are not enough; at least one digit is needed.
        QTest::newRow("no digit") << u"+ -"_s << QString();
    }
    void phoneLink()
    {
        QFETCH(QString, phone);
        QFETCH(QString, link);
        QCOMPARE(Contact::phoneLink(phone).value_or(QString()), link);
    }

    // The rows open their links: the phone when it reads as one, the mail with the member's
    // phone as its subject and an empty body.
    void contactRowsOpenTheirLinks()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        // Configured before the page is made, so that the mail row has its address from the start.
        world.configure([](Config &config) { config.contactMail = u"help@kelm.mn"_s; });
        world.signIn(AppMode::user);
        // The recorder is shared by the whole class, so links left by another test would upset the
        // counts and positions below.
        recorder.opened.clear();
        // The contact phone arrives as the "version" of a platform called "phone", in the same
        // list as the app versions. It is applied before the page is built, which shows it at
        // once.
        AppVersion phone;
        phone.platform = u"phone"_s;
        phone.version = u"7011-2233"_s;
        AppVersion::applyVersions({phone});
        auto *contact = push(world, new Contact(world.provider->member()));
        QCOMPARE(contact->phoneText()->text(), u"7011-2233"_s);
        for (const QString &name : {u"phone"_s, u"mail"_s}) {
            QVERIFY(kelmtest::tap(contact->row(name)));
        }
        // The phone row is tapped first, so its link is entry 0 and the mail's is entry 1. The
        // mail's subject, 99001122, is the phone that signIn() gives the member.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.opened.size(), 2, kelmtest::peerTimeout);
        QCOMPARE(recorder.opened.at(0), QUrl(u"tel:7011-2233"_s));
        QCOMPARE(recorder.opened.at(1), QUrl(u"mailto:help@kelm.mn?subject=99001122&body="_s));

        // The page stays open while the phone changes to words. The row must go by the current
        // text when tapped; a link kept from the page's start would open "tel:7011-2233" again and
        // make the count 3.
        phone.version = u"call us"_s;
        AppVersion::applyVersions({phone});
        QVERIFY(kelmtest::tap(contact->row(u"phone"_s)));
        QVERIFY(world.office.settle());
        QCOMPARE(recorder.opened.size(), 2);
    }
};

KELM_TEST(TestAccountPages)
#include "tst_accountPages.moc"
