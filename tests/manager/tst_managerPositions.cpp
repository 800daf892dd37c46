// The branch's positions against the staff store of the fake back office: the rows' pay
// texts, when the sheet may be saved, the create and update bodies with a decimal comma read
// as a decimal point, a create whose answer was lost made once, the pay saved as it shows
// whichever way its text came, a stored coefficient saved as it came, and a failed load.

#include "staffWorld.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/screenState.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/shownNumbers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/staff/staffRowsModel.h"
#include "widgets/manager/common/textTile.h"
#include "widgets/manager/staff/managePositionModal.h"
#include "widgets/manager/staff/managerPostion.h"

#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using staffTest::StaffWorld;

namespace {

ManagerPostion *openPositions(StaffWorld &world)
{
    world.staff.addPosition(staffTest::positionJson(u"p-cook"_s, u"Тогооч"_s));
    world.staff.addPosition(staffTest::positionJson(u"p-intern"_s, u"Дадлагажигч"_s, true));
    return world.open(new ManagerPostion(u"b-1"_s));
}

ManagePositionModal *positionSheet(StaffWorld &world)
{
    const bool shown = QTest::qWaitFor([&] { return qobject_cast<ManagePositionModal *>(world.sheet()); },
                                       kelmtest::peerTimeout);
    return shown ? qobject_cast<ManagePositionModal *>(world.sheet()) : nullptr;
}

// The sheet of a new position, from the list's add action.
ManagePositionModal *newPositionSheet(StaffWorld &world, ManagerPostion *screen)
{
    return screen && kelmtest::tap(screen->addAction()) ? positionSheet(world) : nullptr;
}

void tapPosition(ManagerPostion *screen, const QString &id)
{
    auto *row = qobject_cast<DefaultTile *>(screen->rowWidget(id));
    QVERIFY(row);
    QVERIFY(kelmtest::tap(row, row->rowRect().topLeft() + QPoint(40, 20)));
}

}  // namespace

class TestManagerPositions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsShowPay()
    {
        StaffWorld world;
        ManagerPostion *screen = openPositions(world);
        QVERIFY(screen);
        QCOMPARE(world.office.requests("GET", u"positions"_s).first().query, "branchId=b-1");
        QVERIFY(screen->addAction()->isVisible());
        const StaffRowsModel *rows = screen->rows();
        QCOMPARE(rows->rowCount(), 2);
        const QModelIndex cook = rows->index(rows->rowOf(u"p-cook"_s));
        QCOMPARE(cook.data(StaffRowsModel::SubTitleRole).toString(), Lang::get(u"coefficient"_s) + u" : 1.2"_s);
        QVERIFY(cook.data(StaffRowsModel::TrailingRole).toString().isEmpty());
        const QModelIndex intern = rows->index(rows->rowOf(u"p-intern"_s));
        QCOMPARE(intern.data(StaffRowsModel::SubTitleRole).toString(), Lang::get(u"hour_salary"_s) + u" : 800,000₮"_s);
        QCOMPARE(intern.data(StaffRowsModel::TrailingRole).toString(), Lang::get(u"test"_s));
    }

    void saveNeedsNameAndPay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("intern");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("salary");
        QTest::addColumn<bool>("active");
        QTest::newRow("rate") << u"Бармен"_s << false << u"1,5"_s << QString() << true;
        QTest::newRow("no name") << QString() << false << u"1"_s << QString() << false;
        QTest::newRow("no rate") << u"Бармен"_s << false << QString() << QString() << false;
        QTest::newRow("intern salary") << u"Дадлага"_s << true << QString() << u"5000"_s << true;
        QTest::newRow("intern with a rate only") << u"Дадлага"_s << true << u"2"_s << QString() << false;
    }
    void saveNeedsNameAndPay()
    {
        QFETCH(QString, name);
        QFETCH(bool, intern);
        QFETCH(QString, rate);
        QFETCH(QString, salary);
        QFETCH(bool, active);
        StaffWorld world;
        ManagerPostion *screen = openPositions(world);
        ManagePositionModal *sheet = newPositionSheet(world, screen);
        QVERIFY(sheet);
        world.type(u"position_name"_s, name);
        world.type(u"coefficient"_s, rate);
        if (intern) {
            sheet->internSwitch()->flip();
            world.type(u"intern_salary"_s, salary);
        }
        sheet->editKey().set(EditKey::noTile);
        QCOMPARE(sheet->saveButton()->isActive(), active);
    }

    // "2,5" is two and a half, never 25; a new position goes to the list's branch, an update
    // keeps its id; either way the type sent is 0.
    void bodiesReadTheDecimalComma_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("create") << QString() << QByteArray("POST")
                                << QByteArray(R"({"id":"","name":"Бармен","rate":2.5,"type":0,"isIntern":false,"internSalary":0.0,"positionId":"","branchId":"b-1"})");
        QTest::newRow("update") << u"p-cook"_s << QByteArray("PUT")
                                << QByteArray(R"({"id":"p-cook","name":"Бармен","rate":2.5,"type":0,"isIntern":false,"internSalary":0.0,"positionId":"","branchId":"b-1"})");
    }
    void bodiesReadTheDecimalComma()
    {
        QFETCH(QString, row);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, body);
        StaffWorld world;
        ManagerPostion *screen = openPositions(world);
        QVERIFY(screen);
        if (row.isEmpty()) {
            QVERIFY(kelmtest::tap(screen->addAction()));
        } else {
            tapPosition(screen, row);
        }
        QVERIFY(positionSheet(world));
        world.type(u"position_name"_s, u"Бармен"_s);
        world.type(u"coefficient"_s, u"2,5"_s);
        world.save();
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests(method, u"position"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests(method, u"position"_s).first().body, body);
        QTRY_VERIFY_WITH_TIMEOUT(!world.sheet(), kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows()->rowCount(), row.isEmpty() ? 3 : 2, kelmtest::peerTimeout);
    }

    // What the coefficient and an intern's salary show is what the save sends, whichever way
    // their text came; while one shows a refusal the sheet says why and nothing goes. A
    // position without its pay is not saved.
    void payIsSavedAsShown_data()
    {
        kelmtest::addNumberRows({{u"rate"_s, kelmtest::NumberKind::decimalComma},
                                 {u"internSalary"_s, kelmtest::NumberKind::money}},
                                kelmtest::RefusalPlace::alongBottom);
    }
    void payIsSavedAsShown()
    {
        const kelmtest::NumberRow row = kelmtest::numberRow();
        StaffWorld world;
        ManagerPostion *screen = openPositions(world);
        QVERIFY(screen);
        const bool salary = row.field == u"internSalary";
        tapPosition(screen, salary ? u"p-intern"_s : u"p-cook"_s);
        QVERIFY(positionSheet(world));
        const QString key = salary ? u"intern_salary"_s : u"coefficient"_s;
        const kelmtest::ShownNumber expected = world.enter(key, row);
        world.save();
        QCOMPARE(world.snack().contains(Lang::get(key)), expected.refused);
        kelmtest::checkSavedAsShown(world.office, "PUT", u"position"_s, expected, kelmtest::bodyKey(row.field),
                                    QJsonValue::Undefined);
    }

    // A coefficient the back office keeps with four decimals saves as it came once its field has
    // been opened: renamed, the position goes with 1.3333 and the list shows it. A decimal more
    // is refused: typed, the key is not taken (the sheet says why) and the field keeps 1.3333;
    // put in whole, the save says why and nothing goes.
    void storedCoefficientSavesAsItCame_data()
    {
        QTest::addColumn<QString>("entry");  // "": the field only opened; "typed" at its end; "set"; "screen reader"
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        QTest::newRow("opened, renamed") << QString() << QString() << true;
        QTest::newRow("a decimal more typed") << u"typed"_s << u"3"_s << true;
        QTest::newRow("1.33333 set") << u"set"_s << u"1.33333"_s << false;
        QTest::newRow("1.33333 by a screen reader") << u"screen reader"_s << u"1.33333"_s << false;
    }
    void storedCoefficientSavesAsItCame()
    {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(bool, sent);
        StaffWorld world;
        QJsonObject cook = staffTest::positionJson(u"p-cook"_s, u"Тогооч"_s);
        cook.insert(u"rate"_s, 1.3333);
        world.staff.addPosition(cook);
        ManagerPostion *screen = world.open(new ManagerPostion(u"b-1"_s));
        QVERIFY(screen);
        tapPosition(screen, u"p-cook"_s);
        QVERIFY(positionSheet(world));
        TextTile *rate = world.tile(u"coefficient"_s);
        QVERIFY(rate && kelmtest::tap(rate));
        QTRY_VERIFY_WITH_TIMEOUT(rate->field()->hasFocus(), kelmtest::peerTimeout);
        QCOMPARE(rate->field()->text(), u"1.3333"_s);
        const QString refusal = Lang::getDynamic(u"number_decimals"_s, Lang::get(u"coefficient"_s), u"3"_s);
        if (entry == u"typed") {
            QTest::keyClicks(rate->field(), text);
            QCOMPARE(world.snack(), refusal);
            QCOMPARE(rate->field()->text(), u"1.3333"_s);
            // Read, the message no longer covers the save button.
            qDeleteAll(world.window->findChildren<SnackBar *>());
        } else if (!entry.isEmpty()) {
            kelmtest::enterNumber(rate->field(), text,
                                  entry == u"set" ? kelmtest::NumberEntry::set : kelmtest::NumberEntry::screenReader);
        }
        world.type(u"position_name"_s, u"Ахлах тогооч"_s);
        world.save();
        if (!sent) {
            QTRY_COMPARE_WITH_TIMEOUT(world.snack(), refusal, kelmtest::peerTimeout);
            QVERIFY(world.office.settle());
            QVERIFY(world.office.requests("PUT", u"position"_s).isEmpty());
            QVERIFY(qobject_cast<ManagePositionModal *>(world.sheet()));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"position"_s).size(), 1, kelmtest::peerTimeout);
        const QJsonValue body = world.office.requests("PUT", u"position"_s).first().json();
        QCOMPARE(body[u"name"_s].toString(), u"Ахлах тогооч"_s);
        QCOMPARE(body[u"rate"_s].toDouble(), 1.3333);
        QTRY_VERIFY_WITH_TIMEOUT(!world.sheet(), kelmtest::peerTimeout);
        const StaffRowsModel *rows = screen->rows();
        QTRY_COMPARE_WITH_TIMEOUT(rows->index(rows->rowOf(u"p-cook"_s)).data().toString(), u"Ахлах тогооч"_s,
                                  kelmtest::peerTimeout);
        QCOMPARE(rows->index(rows->rowOf(u"p-cook"_s)).data(StaffRowsModel::SubTitleRole).toString(),
                 Lang::get(u"coefficient"_s) + u" : 1.3333"_s);
    }

    // Refused, the sheet stays open with what was typed, and nothing else is sent.
    void refusedSaveKeepsTheSheet()
    {
        StaffWorld world;
        ManagerPostion *screen = openPositions(world);
        QVERIFY(screen);
        world.office.on("PUT", u"position"_s, FakeResponse::error(u"Хадгалж чадсангүй"_s));
        tapPosition(screen, u"p-cook"_s);
        QVERIFY(positionSheet(world));
        world.type(u"coefficient"_s, u"3"_s);
        world.save();
        QTRY_COMPARE_WITH_TIMEOUT(world.overlayText(), u"Хадгалж чадсангүй"_s, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("PUT", u"position"_s).size(), 1);
        QCOMPARE(world.office.requests("GET", u"positions"_s).size(), 1);
        auto *sheet = world.window->findChild<ManagePositionModal *>();
        QVERIFY(sheet);
        QCOMPARE(sheet->position().rate, 3.0);
    }

    // A create whose answer never came: the overlay says it may have been saved, the list is
    // read again at once while the sheet keeps what was typed, and the next save finds the
    // position by its name instead of making a second one.
    void unansweredCreateIsNotSentTwice()
    {
        StaffWorld world;
        ManagerPostion *screen = openPositions(world);
        ManagePositionModal *sheet = newPositionSheet(world, screen);
        QVERIFY(sheet);
        world.type(u"position_name"_s, u"Бармен"_s);
        world.type(u"coefficient"_s, u"1,5"_s);
        QVERIFY(world.saveUnanswered(u"position"_s, u"positions"_s, [&world] { world.save(); }));
        QCOMPARE(world.sheet(), sheet);

        world.save();
        QTRY_VERIFY_WITH_TIMEOUT(!world.sheet(), kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows()->rowCount(), 3, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"position"_s).size(), 1);
        QCOMPARE(world.staff.positions(u"b-1"_s).size(), 3);
    }

    void failedLoadShowsItsMessage()
    {
        StaffWorld world;
        world.office.on("GET", u"positions"_s, FakeResponse::error(u"Эрх хүрэхгүй"_s));
        ManagerPostion *screen = world.open(new ManagerPostion(u"b-1"_s));
        QVERIFY(screen);
        QCOMPARE(screen->state()->phase(), ScreenState::Phase::error);
        QCOMPARE(screen->state()->errorText(), u"Эрх хүрэхгүй"_s);
        QVERIFY(!screen->addAction()->isVisible());
    }
};

KELM_TEST(TestManagerPositions)
#include "tst_managerPositions.moc"
