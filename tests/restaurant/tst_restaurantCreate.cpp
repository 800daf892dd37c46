// Creating a business as a member does it, against the owner store: the form's checks, the
// steps sent in order under the new id, the way back to the form after a refusal, what the
// created page names when a later step failed, and the words of its message.

#include "branchSteps.h"
#include "components/buttons/button.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "core/appSettings.h"
#include "kit/kitTestSupport.h"
#include "localize/lang.h"
#include "ownerWorld.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/restaurant/restaurantCreate.h"
#include "widgets/restaurant/restaurantCreated.h"
#include "widgets/settings/privacy.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;
using restauranttest::closeInfo;
using restauranttest::OwnerWorld;

namespace restaurantCreateTest {

const QByteArray logoBytes("\x89PNG\r\n\x1a\nlogo", 12);

MasterSns account(SnsType type, const QString &url)
{
    MasterSns sns;
    sns.type = type;
    sns.url = url;
    return sns;
}

// The form pushed on the owner's world, with no wait before the congratulation.
RestaurantCreate *openForm(OwnerWorld &world)
{
    auto *form = new RestaurantCreate(world.provider, std::chrono::milliseconds(0));
    kittest::watch(world.navigator->push(form));
    return QTest::qWaitFor([&] { return world.navigator->top() == form; }, kelmtest::peerTimeout) ? form : nullptr;
}

// The terms page opened from the form and approved with its button.
bool approveTerms(OwnerWorld &world, RestaurantCreate *form)
{
    if (!kelmtest::tap(form->findChild<Button *>(u"createTerms"_s))) {
        return false;
    }
    Privacy *terms = nullptr;
    if (!QTest::qWaitFor([&] { return (terms = qobject_cast<Privacy *>(world.navigator->top())) != nullptr; },
                         kelmtest::peerTimeout)) {
        return false;
    }
    if (!kelmtest::tap(terms->approveButton())) {
        return false;
    }
    return QTest::qWaitFor([&] { return world.navigator->top() == form && form->termsApproved(); },
                           kelmtest::peerTimeout);
}

// The text of the information dialog on top.
QString infoText(const Navigator &navigator)
{
    MyAlertDialog *dialog = kelmtest::topQuestion(navigator);
    QStringList texts;
    for (const MyText *text : dialog ? dialog->findChildren<MyText *>() : QList<MyText *>()) {
        texts << text->text();
    }
    return texts.join(u'|');
}

// "POST master, POST master/logo?masterId=..., ..."
QString described(const QList<RecordedRequest> &requests)
{
    QStringList parts;
    for (const RecordedRequest &request : requests) {
        parts << QString::fromLatin1(request.method) + u' ' + request.path
                     + (request.query.isEmpty() ? QString() : u'?' + QString::fromLatin1(request.query));
    }
    return parts.join(u", "_s);
}

// The accent-coloured words of the message, in order.
QStringList accentWords(const QList<MyTextSpan> &spans)
{
    QStringList words;
    for (const MyTextSpan &span : spans) {
        if (span.color == QColor(0xF4, 0x84, 0x1A)) {
            words << span.text.trimmed();
        }
    }
    return words;
}


class TestRestaurantCreate : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString logoFile;

    // The form's record filled as the sheets fill it.
    void fill(RestaurantCreate *form)
    {
        form->master()->nameForCreate = u"Green leaf cafe"_s;
        form->master()->emergencyContact = u"99112233"_s;
        form->master()->mail = u"hello@greenleaf.mn"_s;
        form->master()->logoFile = logoFile;
        form->master()->snsAccounts = {account(SnsType::facebook, u"https://fb.com/greenleaf"_s),
                                       account(SnsType::website, u"https://greenleaf.mn"_s)};
    }

    // The filled form's terms approved and its create button tapped; the creation page once
    // every step has run, or null.
    RestaurantCreated *createFrom(OwnerWorld &world, RestaurantCreate *form)
    {
        if (!approveTerms(world, form) || !kelmtest::tap(form->findChild<NextButton *>(u"createRestaurant"_s))) {
            return nullptr;
        }
        RestaurantCreated *created = nullptr;
        const bool done = QTest::qWaitFor(
            [&] {
                created = qobject_cast<RestaurantCreated *>(world.navigator->top());
                return created && created->isCreated();
            },
            kelmtest::peerTimeout);
        return done ? created : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        logoFile = folder.filePath(u"logo.png"_s);
        QFile file(logoFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(logoBytes);
    }

    // The create button waits for the terms; then the name is asked for before the logo, and
    // nothing is sent until both are there.
    void nameThenLogoAreChecked_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("neither") << false << u"enter_restaurant_name"_s;
        QTest::newRow("name without logo") << true << u"enter_restaurant_logo"_s;
    }

    void nameThenLogoAreChecked()
    {
        QFETCH(bool, named);
        QFETCH(QString, prompt);
        OwnerWorld world(QJsonArray{});
        RestaurantCreate *form = openForm(world);
        QVERIFY(form);
        auto *create = form->findChild<NextButton *>(u"createRestaurant"_s);
        QVERIFY(!create->isActive());
        if (named) {
            QVERIFY(restauranttest::tapRow(form, u"bussiness_name"_s));
            QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
            QVERIFY(restauranttest::saveSheet(*world.navigator, {u"Green leaf cafe"_s}));
            QTRY_COMPARE_WITH_TIMEOUT(form->master()->nameForCreate, std::optional(u"Green leaf cafe"_s),
                                      kelmtest::peerTimeout);
        }
        QVERIFY(approveTerms(world, form));
        QVERIFY(create->isActive());
        QVERIFY(kelmtest::tap(create));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY2(infoText(*world.navigator).contains(Lang::get(prompt) + u'!'), qPrintable(infoText(*world.navigator)));
        QVERIFY(closeInfo(*world.navigator));
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("POST", u"master"_s).isEmpty());
    }

    // The phone typed in its sheet (twice, the second time over the first) shows on its row as
    // the name and the mail do, goes out in the create body and stays on the created business;
    // the form says that a logo is needed until one is picked.
    void typedPhoneShowsAndIsSent()
    {
        OwnerWorld world(QJsonArray{});
        RestaurantCreate *form = openForm(world);
        QVERIFY(form);
        auto *logoNeeded = form->findChild<MyText *>(u"createLogoNeeded"_s);
        QVERIFY(logoNeeded && logoNeeded->isVisibleTo(form));
        QCOMPARE(logoNeeded->text(), Lang::get(u"logo_required"_s));
        for (const QString &phone : {u"99112233"_s, u"88112233"_s}) {
            QVERIFY(restauranttest::tapRow(form, u"emergency_contact"_s));
            QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
            QVERIFY(restauranttest::saveSheet(*world.navigator, {phone}));
            QTRY_COMPARE_WITH_TIMEOUT(form->master()->emergencyContact, std::optional(phone), kelmtest::peerTimeout);
            QCOMPARE(form->findChild<TileTrailingText *>(u"createContactValue"_s)->text(), phone);
        }
        fill(form);
        form->master()->emergencyContact.reset();
        QVERIFY(restauranttest::tapRow(form, u"emergency_contact"_s));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(restauranttest::saveSheet(*world.navigator, {u"99112233"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(form->master()->emergencyContact, std::optional(u"99112233"_s), kelmtest::peerTimeout);
        QVERIFY(!logoNeeded->isVisibleTo(form));  // the logo is there now
        RestaurantCreated *created = createFrom(world, form);
        QVERIFY(created);
        QCOMPARE(world.office.requests("POST", u"master"_s).size(), 1);
        QCOMPARE(world.office.requests("POST", u"master"_s).first().json()[u"emergencyContact"_s].toString(),
                 u"99112233"_s);
        const QString id = created->master()->id;
        QCOMPARE(world.owners.master(id)[u"emergencyContact"_s].toString(), u"99112233"_s);
    }

    // The business, then its logo, then one account after another under the new id.
    void createsInOrderAndCongratulates()
    {
        OwnerWorld world(QJsonArray{});
        RestaurantCreate *form = openForm(world);
        QVERIFY(form);
        fill(form);
        RestaurantCreated *created = createFrom(world, form);
        QVERIFY(created);

        const QList<RecordedRequest> sent = world.office.requests();
        const QString id = created->master()->id;
        // The businesses are read just before the create, to tell the new one from one of the
        // same name if its answer is lost.
        QCOMPARE(described(sent),
                 u"GET masters, POST master, POST master/logo?masterId=%1, POST master/sns, POST master/sns"_s.arg(id));
        QCOMPARE(sent.at(1).json(), QJsonValue(QJsonObject{
                                        {"name", "Green leaf cafe"},
                                        {"lang", "mn"},
                                        {"bussinessType", QJsonObject{{"id", "74dc36e3-8901-4abe-b6fb-d8202ea8bb69"},
                                                                      {"name", "Ресторан"}}},
                                        {"emergencyContact", "99112233"},
                                        {"mail", "hello@greenleaf.mn"}}));
        QCOMPARE(sent.at(2).json()[u"imageBase64"_s].toString(), QString::fromLatin1(logoBytes.toBase64()));
        const QJsonArray stored = world.owners.snsAccounts(id);
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0)[u"url"_s].toString(), u"https://fb.com/greenleaf"_s);
        QCOMPARE(stored.at(0)[u"masterId"_s].toString(), id);
        QCOMPARE(stored.at(1)[u"type"_s].toInt(), 5);

        QVERIFY(created->doneButton()->isVisible());
        QVERIFY(!created->failures()->isVisible());
        QCOMPARE(accentWords(nextLevelDescriptionWidget(
                     Lang::get(u"restaurant_created_success"_s).replace(u"#key_1"_s, titleFormatted(created->master()->name)))),
                 (QStringList{u"GREEN"_s, u"LEAF"_s, u"CAFE"_s}));
        QCOMPARE(created->message()->accessibleName().contains(u"GREEN LEAF CAFE"_s), true);
        // The form stays beneath, untouched.
        QCOMPARE(form->master()->id, QString());
        // Done leads to the restaurant page of the root shell.
        QVERIFY(kelmtest::tap(created->doneButton()));
        QCOMPARE(selectedPageIndex(), 1);
    }

    // A refused creation shows why, then the form again with everything entered.
    void failedCreateReturnsToTheForm()
    {
        OwnerWorld world(QJsonArray{});
        world.office.on("POST", u"master"_s, FakeResponse::error(u"Нэр давхардсан"_s));
        RestaurantCreate *form = openForm(world);
        QVERIFY(form);
        fill(form);
        QVERIFY(approveTerms(world, form));
        QVERIFY(kelmtest::tap(form->findChild<NextButton *>(u"createRestaurant"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(infoText(*world.navigator).contains(u"Нэр давхардсан"_s));
        QVERIFY(closeInfo(*world.navigator));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), static_cast<QWidget *>(form), kelmtest::peerTimeout);
        QCOMPARE(described(world.office.requests()), u"GET masters, POST master"_s);
        QCOMPARE(form->master()->nameForCreate, std::optional(u"Green leaf cafe"_s));
        QCOMPARE(form->master()->emergencyContact, std::optional(u"99112233"_s));
        QCOMPARE(form->master()->mail, std::optional(u"hello@greenleaf.mn"_s));
        QCOMPARE(form->master()->logoFile, std::optional(logoFile));
        QCOMPARE(form->master()->snsAccounts.size(), 2);
        QVERIFY(form->termsApproved());
        QVERIFY(form->findChild<NextButton *>(u"createRestaurant"_s)->isActive());
    }

    // A creation whose answer never came: the businesses are read again at once and the form
    // shows again as entered; created again, the business the back office made is found, not
    // made twice, and its logo and accounts go to it.
    void unansweredCreateIsMadeOnce()
    {
        OwnerWorld world(QJsonArray{});
        RestaurantCreate *form = openForm(world);
        QVERIFY(form);
        fill(form);
        QVERIFY(approveTerms(world, form));
        {
            // The create outlasts the time-out; the businesses read just before it do not need to.
            const kelmtest::ShortReceiveTimeout quick(world.office, "GET", u"masters"_s);
            world.office.hold("POST", u"master"_s);
            QVERIFY(kelmtest::tap(form->findChild<NextButton *>(u"createRestaurant"_s)));
            QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
            QVERIFY(infoText(*world.navigator).contains(Lang::get(u"may_have_been_saved"_s)));
            // The read before the create, the look-up at once and the one under the message.
            QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"masters"_s).size(), 3, kelmtest::peerTimeout);
            QCOMPARE(world.office.heldCount(), 1);
        }
        world.office.release();
        QVERIFY(closeInfo(*world.navigator));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), static_cast<QWidget *>(form), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(form->findChild<NextButton *>(u"createRestaurant"_s)));
        RestaurantCreated *created = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((created = qobject_cast<RestaurantCreated *>(world.navigator->top())) && created->isCreated(),
                                 kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"master"_s).size(), 1);
        QCOMPARE(world.owners.masters().size(), 2);  // "m-1" and the new one
        const QString id = created->master()->id;
        QCOMPARE(world.owners.master(id)[u"name"_s].toString(), u"Green leaf cafe"_s);
        QCOMPARE(world.office.requests("POST", u"master/logo"_s).size(), 1);
        QCOMPARE(world.office.requests("POST", u"master/logo"_s).first().query, QByteArray("masterId=" + id.toUtf8()));
        QCOMPARE(world.owners.snsAccounts(id).size(), 2);
    }

    // The business exists after a later step failed: the page says which, not full success.
    void failedStepsAreNamed_data()
    {
        QTest::addColumn<bool>("logoFails");
        QTest::addColumn<bool>("accountFails");
        QTest::newRow("logo") << true << false;
        QTest::newRow("an account") << false << true;
    }

    void failedStepsAreNamed()
    {
        QFETCH(bool, logoFails);
        QFETCH(bool, accountFails);
        OwnerWorld world(QJsonArray{});
        if (logoFails) {
            world.office.on("POST", u"master/logo"_s, FakeResponse::error(u"Зураг хэт том"_s));
        }
        if (accountFails) {
            world.office.on("POST", u"master/sns"_s,
                            kelmtest::sequence({FakeResponse::error(u"Хаяг буруу"_s), FakeResponse::envelope()}));
        }
        RestaurantCreate *form = openForm(world);
        QVERIFY(form);
        fill(form);
        RestaurantCreated *created = createFrom(world, form);
        QVERIFY(created);
        QCOMPARE(world.office.requests("POST", u"master/sns"_s).size(), 2);
        QVERIFY(created->failures()->isVisible());
        const QString named = created->failures()->text();
        QCOMPARE(named.contains(Lang::get(u"logo"_s)), logoFails);
        QCOMPARE(named.contains(u"https://fb.com/greenleaf"_s), accountFails);
        QVERIFY(!named.contains(u"https://greenleaf.mn"_s));
    }

    void messageAccentsTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("accent");
        QTest::newRow("three words") << u"green leaf cafe"_s << QStringList{u"GREEN"_s, u"LEAF"_s, u"CAFE"_s};
        QTest::newRow("one word") << u"Номин"_s << QStringList{u"НОМИН"_s};
        QTest::newRow("none yet") << QString() << QStringList{QString()};
    }

    void messageAccentsTheName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, accent);
        const QString message = u"Баяр хүргэе! #key_1 бүртгэгдлээ"_s.replace(u"#key_1"_s, titleFormatted(name));
        const QList<MyTextSpan> spans = nextLevelDescriptionWidget(message);
        QCOMPARE(accentWords(spans), accent);
        for (const MyTextSpan &span : spans) {
            QCOMPARE(span.fontWeight, QFont::Bold);
            QCOMPARE(span.fontSize, 24.0);
            QVERIFY(span.text.endsWith(u' '));
            QVERIFY(!span.text.contains(u'_'));
            if (!accent.contains(span.text.trimmed())) {
                QCOMPARE(span.color, std::optional(QColor(0x00, 0x39, 0x4D)));
            }
        }
    }
};

KELM_TEST(TestRestaurantCreate)

}  // namespace restaurantCreateTest

#include "tst_restaurantCreate.moc"
