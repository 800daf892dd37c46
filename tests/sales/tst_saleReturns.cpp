// Item returns on the sale detail against the fake back office: which lines can go back, the
// return code (stored only as a hash), the quantity bounds, the bodies of one and of several
// lines (option lines scaled by their share of the head), the sliding rows of the bulk dialog,
// and what a refused, garbled or dropped answer leaves: one request, a reload, no second send.

#include "salesWorld.h"

#include "saleSamples.h"

#include "components/buttons/dialogButton.h"
#include "components/buttons/myIconButton.h"
#include "components/lists/cardDelegate.h"
#include "components/lists/saleLinesModel.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/widgets/filterChip.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/clock.h"
#include "core/config.h"
#include "core/navigator.h"
#include "core/returnCode.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "support/cardTap.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/common/sales/salesPages.h"
#include "widgets/manager/managerWidget.h"
#include "widgets/manager/sales/managerMemberSaleDetail.h"
#include "widgets/manager/sales/saleDetailSession.h"
#include "widgets/manager/sales/managerMemberSales.h"
#include "widgets/manager/sales/memberSaleItemReturnDialog.h"
#include "widgets/manager/sales/saleReturns.h"

#include <QApplication>
#include <QCoroTask>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using salesTest::SalesWorld;
using salesTest::saleJson;

namespace {

const QString demoCode = u"2580"_s;
const QString returnPath = u"member/sale/item/return"_s;
const QString bulkPath = u"member/sale/item/return/bulk"_s;

QJsonObject lineJson(const QString &id, const QString &name, double qty, double returnedQty = 0,
                     const QJsonObject &changes = {})
{
    QJsonObject line = saleSamples::line();
    line.insert(u"imageUrl"_s, QJsonValue::Null);
    line.insert(u"id"_s, id);
    line.insert(u"memberSaleId"_s, u"s1"_s);
    line.insert(u"itemName"_s, name);
    line.insert(u"qty"_s, qty);
    line.insert(u"returnedQty"_s, returnedQty);
    line.insert(u"setId"_s, id + u"-set"_s);
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        line.insert(it.key(), it.value());
    }
    return line;
}

// A burger of 2 with two cheeses a burger (4) and one sauce a burger (2).
QJsonArray burgerSet()
{
    return {lineJson(u"burger"_s, u"Burger"_s, 2),
            lineJson(u"cheese"_s, u"Cheese"_s, 4, 0, {{"setId", "burger-set"}, {"parentId", "burger"}}),
            lineJson(u"sauce"_s, u"Sauce"_s, 2, 0, {{"setId", "burger-set"}, {"parentId", "burger"}})};
}

MemberSaleItem sampleLine(double qty, double returnedQty, int status = 5)
{
    QJsonObject json = lineJson(u"l"_s, u"L"_s, qty, returnedQty);
    json.insert(u"orderStatus"_s, status);
    return *MemberSaleItem::fromJson(json);
}

class ReturnWorld : public SalesWorld {
public:
    ReturnWorld()
    {
        // Few rounds: the tests check the comparison, not the cost.
        configure([](Config &config) { config.returnCodeHash = returnCode::hash(demoCode, 1000); });
        returnCode::forgetAttempts();
    }
    ~ReturnWorld()
    {
        returnCode::forgetAttempts();
        Clock::setSource({});
    }

    ManagerMemberSaleDetail *open(const QJsonArray &lines, const QString &branchId = QString())
    {
        sales = QJsonArray{saleJson(u"s1"_s, {{"items", lines}})};
        const QPointer<ManagerMemberSaleDetail> screen =
            new ManagerMemberSaleDetail(u"s1"_s, false, branchId, *provider, deviceHub);
        navigator->replaceAll(screen);
        const bool loaded =
            QTest::qWaitFor([&] { return screen && !screen->sale().id.isEmpty(); }, kelmtest::peerTimeout);
        return loaded ? screen.data() : nullptr;
    }

    // The sale's reads: a return reads it just before it goes (to tell its lines afterwards from
    // earlier ones, should its answer be lost) and again once it is answered.
    int gets() const { return int(office.requests("GET", u"member/sale/get"_s).size()); }
    int returns() const
    {
        return int(office.requests("POST", returnPath).size() + office.requests("POST", bulkPath).size());
    }
};

QModelIndex tileOf(ManagerMemberSaleDetail *detail, const QString &id)
{
    SaleLinesModel *model = detail->lines();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row);
        if (index.data(SaleLinesModel::IdRole).toString() == id) {
            return index;
        }
    }
    return {};
}

bool tapLine(ManagerMemberSaleDetail *detail, const QString &id)
{
    return kelmtest::tapCard(detail->lineGrid(), tileOf(detail, id));
}

void pressLong(ManagerMemberSaleDetail *detail, const QString &id)
{
    Q_EMIT detail->lineGrid()->cards()->longPressed(tileOf(detail, id));
}

template <typename Dialog>
Dialog *waitForDialog(Navigator *navigator)
{
    // The caller checks the dialog it gets: null when none came.
    (void)QTest::qWaitFor([navigator] { return qobject_cast<Dialog *>(navigator->top()); }, kelmtest::peerTimeout);
    return qobject_cast<Dialog *>(navigator->top());
}

QStringList ids(const QList<SaleLineEntry> &entries)
{
    QStringList list;
    for (const SaleLineEntry &entry : entries) {
        list.append(entry.item ? entry.item->id : u"add"_s);
    }
    return list;
}

QStringList shownIds(ManagerMemberSaleDetail *detail)
{
    return ids(detail->lines()->records());
}

// Types `code` into the open one-line dialog and confirms; waits for the answer shown over it
// and closes that, giving its texts (none when none came).
QStringList confirmWithCode(ReturnWorld &world, MemberSaleItemReturnDialog *dialog, const QString &code)
{
    dialog->pinField()->setText(code);
    if (!kelmtest::tap(dialog->returnButton())
        || !QTest::qWaitFor([&] { return world.navigator->top() != dialog; }, kelmtest::peerTimeout)) {
        return {};
    }
    const QStringList shown = world.topTexts();
    world.navigator->pop();
    return shown;
}

// A horizontal drag on a row's tile, `moves` steps of `step` pixels, `msPerMove` apart.
void drag(SlidableDeleteTile *row, int moves, int step, int msPerMove)
{
    QWidget *tile = row->tile();
    QPoint at(tile->width() / 2, tile->height() / 2);
    quint64 time = 1000;
    const auto send = [tile, &at, &time](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, tile->mapToGlobal(at), button, buttons, Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(tile, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    for (int i = 0; i < moves; ++i) {
        time += msPerMove;
        at.rx() -= step;
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    }
    time += 1;
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
}

}  // namespace

class TestSaleReturns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Which lines go back, and where the filter lists them.
    void returnableLines_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("returnedQty");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("canReturn");
        QTest::addColumn<bool>("able");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<int>("left");
        QTest::newRow("3 of 3 returned") << 3.0 << -3.0 << 5 << true << false << false << false << 0;
        QTest::newRow("2 of 3 returned") << 3.0 << -2.0 << 5 << true << true << true << true << 1;
        QTest::newRow("half a unit left") << 1.0 << -0.5 << 5 << true << true << false << true << 0;
        QTest::newRow("status returned") << 3.0 << 0.0 << 3 << true << false << false << false << 3;
        QTest::newRow("a return line") << -2.0 << 0.0 << 5 << true << false << false << false << 0;
        QTest::newRow("outside manager context") << 3.0 << 0.0 << 5 << false << false << false << false << 3;
        QTest::newRow("nothing returned yet") << 2.0 << 0.0 << 5 << true << true << true << true << 2;
    }

    void returnableLines()
    {
        QFETCH(double, qty);
        QFETCH(double, returnedQty);
        QFETCH(int, status);
        QFETCH(bool, manager);
        QFETCH(bool, canReturn);
        QFETCH(bool, able);
        QFETCH(bool, selectAll);
        QFETCH(int, left);
        const MemberSaleItem line = sampleLine(qty, returnedQty, status);
        QCOMPARE(saleReturns::canReturn(line, manager), canReturn);
        QCOMPARE(saleReturns::isSelectAllCandidate(line, manager), selectAll);
        QCOMPARE(saleReturns::returnableQty(line), left);
        const SaleLineEntry entry{line, {}};
        QCOMPARE(saleReturns::shows(entry, saleReturns::Filter::able, manager), able);
        QCOMPARE(saleReturns::shows(entry, saleReturns::Filter::unable, manager), !able);
        QVERIFY(saleReturns::shows(entry, saleReturns::Filter::all, manager));
        QVERIFY(!saleReturns::shows(SaleLineEntry{}, saleReturns::Filter::able, manager));
    }

    // Heads in the caller's order, each followed by its options at their share a head; a head
    // at 0 or below is left out.
    void returnEntries()
    {
        QJsonArray lines = burgerSet();
        lines.append(lineJson(u"tea"_s, u"Tea"_s, 3));
        lines.append(lineJson(u"soup"_s, u"Soup"_s, 1));
        const MemberSale sale = *MemberSale::fromJson(saleJson(u"s1"_s, {{"items", lines}}));
        const auto find = [&sale](const QString &id) {
            return *std::find_if(sale.items.cbegin(), sale.items.cend(),
                                 [&id](const MemberSaleItem &line) { return line.id == id; });
        };
        const QList<std::pair<MemberSaleItem, int>> heads{
            {find(u"tea"_s), 2}, {find(u"soup"_s), 0}, {find(u"burger"_s), 1}};
        QCOMPARE(saleReturns::returnEntries(sale, heads, u"n"_s).toJson(),
                 QByteArray(R"([{"saleItemId":"tea","qty":2,"note":"n"},)"
                            R"({"saleItemId":"burger","qty":1,"note":"n"},)"
                            R"({"saleItemId":"cheese","qty":2,"note":"n"},)"
                            R"({"saleItemId":"sauce","qty":1,"note":"n"}])"));
    }

    void returnCodeComparison_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("right") << u"2580"_s << true;
        QTest::newRow("wrong") << u"2581"_s << false;
        QTest::newRow("trailing blank") << u"2580 "_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("longer") << u"25800"_s << false;
    }

    void returnCodeComparison()
    {
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        const QString stored = returnCode::hash(demoCode, 1000);
        QCOMPARE(returnCode::matches(typed, stored), matches);
        // The code is none of the stored form's fields (a hex digest may hold "2580" by chance),
        // and two hashes of it differ (salt).
        QVERIFY(!stored.split(u'$').contains(demoCode));
        QVERIFY(stored != returnCode::hash(demoCode, 1000));
        // A missing leading zero is another code.
        QVERIFY(!returnCode::matches(u"258"_s, returnCode::hash(u"0258"_s, 1000)));
        for (const QString &broken : {QString(), u"2580"_s, u"pbkdf2-sha256$x$00$00"_s, u"md5$1$00$00"_s}) {
            QVERIFY(!returnCode::matches(demoCode, broken));
        }
    }

    // Three wrong codes, then a wait that doubles with each further wrong code up to fifteen
    // minutes. No code is compared while it runs; the right code starts the count afresh; a
    // device with no code (or one that cannot be read) is told so, and that counts nothing.
    void wrongCodesMustWait()
    {
        using Kind = returnCode::Verdict::Kind;
        returnCode::forgetAttempts();
        const QString stored = returnCode::hash(demoCode, 1000);
        QDateTime now(QDate(2026, 3, 5), QTime(12, 0));
        QCOMPARE(returnCode::attempt(demoCode, QString(), now).kind, Kind::notConfigured);
        QCOMPARE(returnCode::attempt(demoCode, u"pbkdf2-sha256$x$00$00"_s, now).kind, Kind::notConfigured);
        QCOMPARE(returnCode::attempt(u"1111"_s, stored, now).kind, Kind::wrong);
        QCOMPARE(returnCode::attempt(u"1111"_s, stored, now).kind, Kind::wrong);
        QCOMPARE(returnCode::attempt(demoCode, stored, now).kind, Kind::accepted);
        QList<qint64> waits;
        QCOMPARE(returnCode::attempt(u"1111"_s, stored, now).kind, Kind::wrong);
        QCOMPARE(returnCode::attempt(u"1111"_s, stored, now).kind, Kind::wrong);
        for (int wrong = 3; wrong <= 9; ++wrong) {
            QCOMPARE(returnCode::attempt(u"1111"_s, stored, now).kind, Kind::wrong);
            const returnCode::Verdict next = returnCode::attempt(demoCode, stored, now.addMSecs(1));
            QCOMPARE(next.kind, Kind::wait);
            waits.append(next.waitSeconds);
            now = now.addSecs(next.waitSeconds);
        }
        QCOMPARE(waits, (QList<qint64>{30, 60, 120, 240, 480, 900, 900}));
        QCOMPARE(returnCode::attempt(demoCode, stored, now.addSecs(-1)).kind, Kind::wait);
        QCOMPARE(returnCode::attempt(demoCode, stored, now).kind, Kind::accepted);
        QCOMPARE(returnCode::attempt(u"1111"_s, stored, now).kind, Kind::wrong);
        QCOMPARE(returnCode::attempt(demoCode, stored, now).kind, Kind::accepted);
        returnCode::forgetAttempts();
    }

    // The settings line the command prints for a code: read back as the settings file reads
    // it, it holds the code's hash. Codes the settings do not take get none.
    void settingsLineOfACode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("taken");
        QTest::newRow("four digits") << demoCode << true;
        QTest::newRow("leading zero") << u"0258"_s << true;
        QTest::newRow("eight digits") << u"25802580"_s << true;
        QTest::newRow("three digits") << u"258"_s << false;
        QTest::newRow("nine digits") << u"258025802"_s << false;
        QTest::newRow("a letter") << u"25a0"_s << false;
        QTest::newRow("a blank") << u"2580 "_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    void settingsLineOfACode()
    {
        QFETCH(QString, code);
        QFETCH(bool, taken);
        const std::optional<QString> line = returnCode::settingsLine(code);
        QCOMPARE(line.has_value(), taken);
        if (!taken) {
            return;
        }
        QVERIFY2(line->startsWith(u"\"returnCodeHash\": \"pbkdf2-sha256$"_s), qPrintable(*line));
        QVERIFY(!line->contains(code));
        const QJsonObject settings = QJsonDocument::fromJson(u'{' + line->toUtf8() + u'}').object();
        const QString stored = settings.value(u"returnCodeHash"_s).toString();
        QVERIFY(returnCode::isConfigured(stored));
        QVERIFY(returnCode::matches(code, stored));
    }

    // In the dialog: after three wrong codes even the right one waits, also in a dialog opened
    // anew; once the wait is over the right code sends the return once.
    void dialogWaitsAfterWrongCodes()
    {
        ReturnWorld world;
        QDateTime now(QDate(2026, 3, 5), QTime(12, 0));
        Clock::setSource([&now] { return now; });
        ManagerMemberSaleDetail *detail = world.open({lineJson(u"tea"_s, u"Tea"_s, 3)});
        QVERIFY(detail);
        QVERIFY(tapLine(detail, u"tea"_s));
        auto *dialog = waitForDialog<MemberSaleItemReturnDialog>(world.navigator);
        QVERIFY(dialog);
        const QString wrong = Lang::get(u"verification_code_incorrect"_s);
        const QString wait = Lang::get(u"return_code_wait"_s).arg(30);
        for (const QString &code : {u"1111"_s, u"2222"_s, u"3333"_s}) {
            QVERIFY(confirmWithCode(world, dialog, code).contains(wrong));
        }
        QVERIFY(confirmWithCode(world, dialog, demoCode).contains(wait));
        QVERIFY(kelmtest::tap(dialog->closeButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), detail, kelmtest::peerTimeout);
        QVERIFY(tapLine(detail, u"tea"_s));
        dialog = waitForDialog<MemberSaleItemReturnDialog>(world.navigator);
        QVERIFY(dialog);
        QVERIFY(confirmWithCode(world, dialog, demoCode).contains(wait));
        QCOMPARE(world.returns(), 0);
        now = now.addSecs(30);
        const int loads = world.gets();
        dialog->pinField()->setText(demoCode);
        QVERIFY(kelmtest::tap(dialog->returnButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.gets(), loads + 2, kelmtest::peerTimeout);
        QCOMPARE(world.returns(), 1);
    }

    // No code set on this device: it says so, and nothing is sent.
    void noCodeSet()
    {
        ReturnWorld world;
        world.configure([](Config &config) { config.returnCodeHash.clear(); });
        ManagerMemberSaleDetail *detail = world.open({lineJson(u"tea"_s, u"Tea"_s, 3)});
        QVERIFY(detail);
        QVERIFY(tapLine(detail, u"tea"_s));
        auto *dialog = waitForDialog<MemberSaleItemReturnDialog>(world.navigator);
        QVERIFY(dialog);
        QVERIFY(confirmWithCode(world, dialog, demoCode).contains(Lang::get(u"return_code_not_set"_s)));
        QCOMPARE(world.navigator->top(), dialog);
        QTest::qWait(50);
        QCOMPARE(world.returns(), 0);
    }

    // The owner's view of a branch hands the manager's context on: a sale opened from its sales
    // list takes lines back.
    void branchViewSalesTakeLinesBack()
    {
        ReturnWorld world;
        Utils::setAppMode(AppMode::business);
        world.sales = QJsonArray{saleJson(u"s1"_s, {{"items", QJsonArray{lineJson(u"tea"_s, u"Tea"_s, 3)}}})};
        world.office.on("GET", u"device"_s, FakeResponse::envelope(QJsonObject{
            {u"id"_s, u"d-7"_s}, {u"name"_s, u"OWNER-PC"_s}, {u"userName"_s, u""_s}, {u"branchName"_s, u""_s},
            {u"auth"_s, u""_s}, {u"code"_s, u"code-7"_s},
            {u"platform"_s, 3}, {u"hasSpeaker"_s, false}, {u"useSearch"_s, false}, {u"newOrderSpeaker"_s, false}}));
        const ManagerWidgetOptions view{.showBackButton = true, .branchId = u"b-1"_s, .isBranchView = true};
        ManagerWidget *home = world.ManagerWorld::open(view);
        QVERIFY(home);
        QTRY_COMPARE_WITH_TIMEOUT(world.owners.members(u"b-1"_s).size(), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!home->pull()->isRefreshing() && world.overlayText().isEmpty(), kelmtest::peerTimeout);
        auto *saleTile = qobject_cast<DefaultTile *>(home->tile(u"sale"_s));
        QVERIFY(saleTile);
        QVERIFY(kelmtest::tap(saleTile, saleTile->rowRect().center()));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ManagerMemberSales *>(world.navigator->top()), kelmtest::peerTimeout);
        auto *sales = qobject_cast<ManagerMemberSales *>(world.navigator->top());
        QTRY_COMPARE_WITH_TIMEOUT(sales->pages()->model()->rowCount(), 1, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tapCard(sales->pages()->list(), sales->pages()->model()->index(0)));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ManagerMemberSaleDetail *>(world.navigator->top())
                                     && !qobject_cast<ManagerMemberSaleDetail *>(world.navigator->top())->sale().id.isEmpty(),
                                 kelmtest::peerTimeout);
        auto *detail = qobject_cast<ManagerMemberSaleDetail *>(world.navigator->top());
        QVERIFY(detail->filterChip(saleReturns::Filter::all)->isVisibleTo(detail));
        QVERIFY(tapLine(detail, u"tea"_s));
        QVERIFY(waitForDialog<MemberSaleItemReturnDialog>(world.navigator));
    }

    // One line: a wrong code is refused inside the dialog and sends nothing; the right one sends
    // the line once, and the reload shows the return line the back office added.
    void singleReturn()
    {
        ReturnWorld world;
        ManagerMemberSaleDetail *detail = world.open({lineJson(u"tea"_s, u"Tea"_s, 3)}, u"b-9"_s);
        QVERIFY(detail);
        const int loads = world.gets();
        QVERIFY(tapLine(detail, u"tea"_s));
        auto *dialog = waitForDialog<MemberSaleItemReturnDialog>(world.navigator);
        QVERIFY(dialog);
        QCOMPARE(dialog->qtyField()->text(), u"1"_s);
        QCOMPARE(dialog->pinField()->echoMode(), QLineEdit::Password);
        dialog->qtyField()->setText(u"2"_s);
        dialog->noteField()->setText(u"cold"_s);
        dialog->pinField()->setText(u"2581"_s);
        QVERIFY(kelmtest::tap(dialog->returnButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(Lang::get(u"verification_code_incorrect"_s)),
                                 kelmtest::peerTimeout);
        world.navigator->pop();
        QCOMPARE(world.navigator->top(), dialog);
        QCOMPARE(dialog->qtyField()->text(), u"2"_s);
        dialog->pinField()->setText(demoCode);
        QVERIFY(kelmtest::tap(dialog->returnButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.gets(), loads + 2, kelmtest::peerTimeout);
        const QList<kelmtest::RecordedRequest> sent = world.office.requests("POST", returnPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().body,
                 QByteArray(R"({"saleId":"s1","saleItemId":"tea","qty":2,"note":"cold","branchId":"b-9"})"));
        QCOMPARE(world.returns(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(detail->sale().items.size(), 2, kelmtest::peerTimeout);
        QCOMPARE(detail->sale().items.at(0).returnedQty, -2.0);
        QCOMPARE(detail->sale().items.at(1).qty, -2.0);
    }

    // Refused inside the dialog: a fraction, more than is left, a negative number, no number;
    // and a line with less than one whole unit left, which has nothing to return.
    void quantityBounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("qty");
        QTest::addColumn<double>("returnedQty");
        QTest::addColumn<int>("left");
        QTest::newRow("a fraction") << u"0.5"_s << 3.0 << -1.0 << 2;
        QTest::newRow("7 of 2 left") << u"7"_s << 3.0 << -1.0 << 2;
        QTest::newRow("negative") << u"-3"_s << 3.0 << -1.0 << 2;
        QTest::newRow("zero") << u"0"_s << 3.0 << -1.0 << 2;
        QTest::newRow("not a number") << u"two"_s << 3.0 << -1.0 << 2;
        QTest::newRow("half a unit left") << u"1"_s << 0.5 << 0.0 << 0;
    }

    void quantityBounds()
    {
        QFETCH(QString, typed);
        QFETCH(double, qty);
        QFETCH(double, returnedQty);
        QFETCH(int, left);
        ReturnWorld world;
        ManagerMemberSaleDetail *detail = world.open({lineJson(u"tea"_s, u"Tea"_s, qty, returnedQty)});
        QVERIFY(detail);
        QVERIFY(tapLine(detail, u"tea"_s));
        auto *dialog = waitForDialog<MemberSaleItemReturnDialog>(world.navigator);
        QVERIFY(dialog);
        dialog->qtyField()->setText(typed);
        dialog->pinField()->setText(demoCode);
        QVERIFY(kelmtest::tap(dialog->returnButton()));
        const QString refusal =
            left > 0 ? Lang::get(u"return_qty_bounds"_s).arg(left) : Lang::get(u"nothing_to_return"_s);
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(refusal), kelmtest::peerTimeout);
        world.navigator->pop();
        QCOMPARE(world.navigator->top(), dialog);
        QTest::qWait(50);
        QCOMPARE(world.returns(), 0);
    }

    // A head with options goes back in one request of several entries, the options scaled.
    void setHeadReturnsItsOptions()
    {
        ReturnWorld world;
        ManagerMemberSaleDetail *detail = world.open(burgerSet());
        QVERIFY(detail);
        QCOMPARE(shownIds(detail), QStringList{u"burger"_s});
        QVERIFY(tapLine(detail, u"burger"_s));
        auto *dialog = waitForDialog<MemberSaleItemReturnDialog>(world.navigator);
        QVERIFY(dialog);
        dialog->pinField()->setText(demoCode);
        QVERIFY(kelmtest::tap(dialog->returnButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.returns(), 1, kelmtest::peerTimeout);
        const QList<kelmtest::RecordedRequest> sent = world.office.requests("POST", bulkPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().body, QByteArray(R"({"saleId":"s1","note":"","items":[)"
                                               R"({"saleItemId":"burger","qty":1,"note":""},)"
                                               R"({"saleItemId":"cheese","qty":2,"note":""},)"
                                               R"({"saleItemId":"sauce","qty":1,"note":""}],"branchId":"b-1"})"));
    }

    // Dismissed or closed, a dialog sends nothing.
    void closedDialogSendsNothing()
    {
        ReturnWorld world;
        ManagerMemberSaleDetail *detail = world.open({lineJson(u"tea"_s, u"Tea"_s, 3)});
        QVERIFY(detail);
        QVERIFY(tapLine(detail, u"tea"_s));
        auto *dialog = waitForDialog<MemberSaleItemReturnDialog>(world.navigator);
        QVERIFY(dialog);
        dialog->pinField()->setText(demoCode);
        QVERIFY(kelmtest::tap(dialog->closeButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), detail, kelmtest::peerTimeout);
        QVERIFY(tapLine(detail, u"tea"_s));
        dialog = waitForDialog<MemberSaleItemReturnDialog>(world.navigator);
        QVERIFY(dialog);
        QCOMPARE(dialog->pinField()->text(), QString());  // a new dialog starts afresh
        world.navigator->pop();
        QTest::qWait(50);
        QCOMPARE(world.returns(), 0);
    }

    // Selecting by long press and taps, the steppers' bounds, a row slid away, one request.
    void bulkReturn()
    {
        ReturnWorld world;
        QJsonArray lines = burgerSet();
        lines.append(lineJson(u"tea"_s, u"Tea"_s, 3, -1));
        lines.append(lineJson(u"soup"_s, u"Soup"_s, 1));
        lines.append(lineJson(u"bread"_s, u"Bread"_s, 2, -2));
        ManagerMemberSaleDetail *detail = world.open(lines);
        QVERIFY(detail);
        QVERIFY(!detail->selectionBar()->isVisibleTo(detail));
        QVERIFY(tapLine(detail, u"bread"_s));  // nothing left: no dialog, no selection
        pressLong(detail, u"bread"_s);
        QVERIFY(!detail->isSelectionMode());
        pressLong(detail, u"tea"_s);
        QVERIFY(detail->isSelectionMode());
        QVERIFY(tileOf(detail, u"tea"_s).data(SaleLinesModel::SelectedRole).toBool());
        QVERIFY(tapLine(detail, u"burger"_s));
        QVERIFY(tapLine(detail, u"soup"_s));
        QCOMPARE(detail->selectedIds(), (QStringList{u"tea"_s, u"burger"_s, u"soup"_s}));
        QVERIFY(detail->selectionBar()->isVisibleTo(detail));
        QVERIFY(kelmtest::tap(detail->bulkReturnButton()));
        auto *dialog = waitForDialog<MemberSaleItemsBulkReturnDialog>(world.navigator);
        QVERIFY(dialog);
        // The sale's order, each at what is left of it.
        QCOMPARE(dialog->rowIds(), (QStringList{u"burger"_s, u"tea"_s, u"soup"_s}));
        QCOMPARE(dialog->qtyText(u"tea"_s)->text(), u"2 / 2"_s);
        QVERIFY(kelmtest::tap(dialog->plusButton(u"tea"_s)));
        QCOMPARE(dialog->chosen(u"tea"_s), 2);
        QVERIFY(kelmtest::tap(dialog->minusButton(u"tea"_s)));
        QVERIFY(kelmtest::tap(dialog->minusButton(u"tea"_s)));
        QCOMPARE(dialog->chosen(u"tea"_s), 1);
        QCOMPARE(dialog->qtyText(u"tea"_s)->text(), u"1 / 2"_s);
        // The soup's row slides open and goes.
        SlidableDeleteTile *soup = dialog->row(u"soup"_s);
        drag(soup, 5, 10, 100);
        QVERIFY(soup->isOpen());
        QVERIFY(kelmtest::tap(soup->deleteAction()));
        QCOMPARE(dialog->rowIds(), (QStringList{u"burger"_s, u"tea"_s}));
        dialog->noteField()->setText(u"late"_s);
        dialog->pinField()->setText(u"0000"_s);
        QVERIFY(kelmtest::tap(dialog->returnButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(Lang::get(u"verification_code_incorrect"_s)),
                                 kelmtest::peerTimeout);
        world.navigator->pop();
        dialog->pinField()->setText(demoCode);
        const int loads = world.gets();
        QVERIFY(kelmtest::tap(dialog->returnButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.gets(), loads + 2, kelmtest::peerTimeout);
        QCOMPARE(world.returns(), 1);
        QCOMPARE(world.office.requests("POST", bulkPath).first().body,
                 QByteArray(R"({"saleId":"s1","note":"late","items":[)"
                            R"({"saleItemId":"burger","qty":2,"note":"late"},)"
                            R"({"saleItemId":"cheese","qty":4,"note":"late"},)"
                            R"({"saleItemId":"sauce","qty":2,"note":"late"},)"
                            R"({"saleItemId":"tea","qty":1,"note":"late"}],"branchId":"b-1"})"));
        QVERIFY(!detail->isSelectionMode());
        QVERIFY(!detail->selectionBar()->isVisibleTo(detail));
        // The burger is gone back whole: the reload lists it under "unable".
        QTRY_VERIFY_WITH_TIMEOUT(detail->sale().items.size() == 10, kelmtest::peerTimeout);
        detail->setFilter(saleReturns::Filter::unable);
        QCOMPARE(shownIds(detail).contains(u"burger"_s), true);
        QCOMPARE(shownIds(detail).contains(u"tea"_s), false);
    }

    // Every row removed: nothing is sent, selection ends and the sale reloads.
    void bulkWithEveryRowRemoved()
    {
        ReturnWorld world;
        ManagerMemberSaleDetail *detail = world.open({lineJson(u"tea"_s, u"Tea"_s, 3)});
        QVERIFY(detail);
        detail->selectAllReturnable();
        QCOMPARE(detail->selectedIds(), QStringList{u"tea"_s});
        QVERIFY(kelmtest::tap(detail->bulkReturnButton()));
        auto *dialog = waitForDialog<MemberSaleItemsBulkReturnDialog>(world.navigator);
        QVERIFY(dialog);
        SlidableDeleteTile *row = dialog->row(u"tea"_s);
        row->setOpen(true);
        QVERIFY(kelmtest::tap(row->deleteAction()));
        QVERIFY(dialog->rowIds().isEmpty());
        dialog->pinField()->setText(demoCode);
        const int loads = world.gets();
        QVERIFY(kelmtest::tap(dialog->returnButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.gets(), loads + 1, kelmtest::peerTimeout);
        QCOMPARE(world.returns(), 0);
        QVERIFY(!detail->isSelectionMode());
    }

    // Drag end: past 40 pixels the row stays open; at 40 exactly, slowly, it closes; a quick
    // flick opens it from less.
    void swipeRow_data()
    {
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("msPerMove");
        QTest::addColumn<bool>("open");
        QTest::newRow("40, slowly") << 4 << 10 << 200 << false;
        QTest::newRow("41, slowly") << 41 << 1 << 200 << true;
        QTest::newRow("30, quickly") << 3 << 10 << 10 << true;
        QTest::newRow("30, slowly") << 3 << 10 << 200 << false;
        QTest::newRow("past the action") << 12 << 10 << 200 << true;
    }

    void swipeRow()
    {
        QFETCH(int, moves);
        QFETCH(int, step);
        QFETCH(int, msPerMove);
        QFETCH(bool, open);
        ReturnWorld world;
        const MemberSaleItem tea = *MemberSaleItem::fromJson(lineJson(u"tea"_s, u"Tea"_s, 3));
        auto *dialog = new MemberSaleItemsBulkReturnDialog({tea}, QString());
        world.navigator->replaceAll(dialog);
        SlidableDeleteTile *row = dialog->row(u"tea"_s);
        QTRY_VERIFY_WITH_TIMEOUT(row->isVisible() && row->width() > 100, kelmtest::peerTimeout);
        drag(row, moves, step, msPerMove);
        QCOMPARE(row->isOpen(), open);
        if (open) {
            QCOMPARE(row->deleteAction()->width(), 80);
        }
    }

    // Chips filter the grid and end selection; select-all leaves "unable" for "able" and says
    // so when nothing can go back.
    void filtersAndSelectAll()
    {
        ReturnWorld world;
        ManagerMemberSaleDetail *detail =
            world.open({lineJson(u"tea"_s, u"Tea"_s, 3), lineJson(u"bread"_s, u"Bread"_s, 2, -2),
                        lineJson(u"half"_s, u"Half"_s, 1, -0.5)});
        QVERIFY(detail);
        QVERIFY(detail->filterChip(saleReturns::Filter::all)->isVisibleTo(detail));
        QVERIFY(kelmtest::tap(detail->filterChip(saleReturns::Filter::unable)));
        QCOMPARE(shownIds(detail), (QStringList{u"bread"_s, u"half"_s}));
        QVERIFY(kelmtest::tap(detail->filterChip(saleReturns::Filter::able)));
        QCOMPARE(shownIds(detail), QStringList{u"tea"_s});
        QVERIFY(kelmtest::tap(detail->filterChip(saleReturns::Filter::unable)));
        detail->selectAllReturnable();
        QCOMPARE(detail->filter(), saleReturns::Filter::able);
        QCOMPARE(detail->selectedIds(), (QStringList{u"tea"_s, u"half"_s}));
        QVERIFY(kelmtest::tap(detail->filterChip(saleReturns::Filter::all)));
        QVERIFY(!detail->isSelectionMode());
        QVERIFY(detail->selectedIds().isEmpty());
        // Deselecting the only line ends selection.
        pressLong(detail, u"tea"_s);
        QVERIFY(detail->isSelectionMode());
        QVERIFY(tapLine(detail, u"tea"_s));
        QVERIFY(!detail->isSelectionMode());
        QVERIFY(!detail->selectionBar()->isVisibleTo(detail));
        // The half unit opens the one-line dialog, which refuses every quantity.
        QVERIFY(tapLine(detail, u"half"_s));
        QVERIFY(waitForDialog<MemberSaleItemReturnDialog>(world.navigator));
        world.navigator->pop();
    }

    void selectAllWithNothingToReturn()
    {
        ReturnWorld world;
        ManagerMemberSaleDetail *detail = world.open({lineJson(u"bread"_s, u"Bread"_s, 2, -2)});
        QVERIFY(detail);
        detail->selectAllReturnable();
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(Lang::get(u"no_items_available_for_return"_s)),
                                 kelmtest::peerTimeout);
        QVERIFY(!detail->isSelectionMode());
    }

    // A customer's own purchase: no chips, no select-all, taps return nothing.
    void outsideManagerContext()
    {
        ReturnWorld world;
        Utils::setAppMode(AppMode::user);
        ManagerMemberSaleDetail *detail = world.open({lineJson(u"tea"_s, u"Tea"_s, 3)});
        QVERIFY(detail);
        QVERIFY(!detail->selectAllAction()->isVisibleTo(detail));
        QVERIFY(!detail->filterChip(saleReturns::Filter::all)->isVisibleTo(detail));
        QVERIFY(tapLine(detail, u"tea"_s));
        pressLong(detail, u"tea"_s);
        QTest::qWait(50);
        QCOMPARE(world.navigator->top(), detail);
        QVERIFY(!detail->isSelectionMode());
    }

    // A return whose answer never came may have paid back already: the overlay says so, and the
    // next tap on the line asks for the sale first, finds the return the back office applied
    // late and offers no second one.
    void unansweredReturnIsNotOfferedTwice()
    {
        ReturnWorld world;
        ManagerMemberSaleDetail *detail = world.open({lineJson(u"tea"_s, u"Tea"_s, 3)});
        QVERIFY(detail);
        world.office.hold("POST", returnPath);
        QVERIFY(tapLine(detail, u"tea"_s));
        auto *dialog = waitForDialog<MemberSaleItemReturnDialog>(world.navigator);
        QVERIFY(dialog);
        dialog->pinField()->setText(demoCode);
        {
            // The return outlasts the time-out; the sale read just before it does not need to.
            const kelmtest::ShortReceiveTimeout quick(world.office, "GET", u"member/sale/get"_s);
            QVERIFY(kelmtest::tap(dialog->returnButton()));
            QVERIFY(kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s)));
            QVERIFY(kelmtest::gaveUpAfterArrival(world.office, "POST", returnPath, 0));
        }
        world.office.release();  // applied late, when nobody waits for the answer
        QVERIFY(kelmtest::closeOverlay());
        // The reload after the time-out came before the back office applied it.
        QTRY_COMPARE_WITH_TIMEOUT(detail->sale().items.size(), 1, kelmtest::peerTimeout);

        QVERIFY(tapLine(detail, u"tea"_s));
        QTRY_COMPARE_WITH_TIMEOUT(detail->sale().items.size(), 2, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QVERIFY(!qobject_cast<MemberSaleItemReturnDialog *>(world.navigator->top()));
        QCOMPARE(world.returns(), 1);
        QCOMPARE(detail->sale().items.first().returnedQty, -1.0);
    }

    // A refused, garbled or dropped answer: the overlay says so, the request went once, and the
    // sale reloads to what the back office kept.
    void returnUnderFaults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("refused") << 0;
        QTest::newRow("garbage") << 1;
        QTest::newRow("peer closes") << 2;
        QTest::newRow("not an envelope") << 3;
    }

    void returnUnderFaults()
    {
        QFETCH(int, fault);
        ReturnWorld world;
        const FakeResponse answers[] = {FakeResponse::error(u"Буцаалт хориотой"_s), FakeResponse::garbage(),
                                        FakeResponse::hangUp(), FakeResponse::raw(200, "[1,2")};
        world.office.on("POST", returnPath, answers[fault]);
        ManagerMemberSaleDetail *detail = world.open({lineJson(u"tea"_s, u"Tea"_s, 3)});
        QVERIFY(detail);
        const int loads = world.gets();
        QVERIFY(tapLine(detail, u"tea"_s));
        auto *dialog = waitForDialog<MemberSaleItemReturnDialog>(world.navigator);
        QVERIFY(dialog);
        dialog->pinField()->setText(demoCode);
        QVERIFY(kelmtest::tap(dialog->returnButton()));
        // The sale read before the return, at once after a lost answer, and again by the detail.
        const bool lost = fault == 1 || fault == 2;
        QTRY_VERIFY_WITH_TIMEOUT(!world.overlayText().isEmpty() && world.gets() == loads + (lost ? 3 : 2),
                                 2 * kelmtest::peerTimeout);
        if (fault == 0) {
            QCOMPARE(world.overlayText(), u"Буцаалт хориотой"_s);
        }
        QTest::qWait(100);
        QCOMPARE(world.office.requests("POST", returnPath).size(), 1);
        QCOMPARE(detail->sale().items.size(), 1);
        QCOMPARE(detail->sale().items.first().returnedQty, 0.0);
    }

    // The detail's session alone, without a window: it loads the sale, keeps the filter and the
    // lines chosen, and sends a return once with the screen's branch.
    void sessionWithoutAWindow()
    {
        ReturnWorld world;
        world.sales = QJsonArray{saleJson(u"s1"_s, {{"items", QJsonArray{lineJson(u"tea"_s, u"Tea"_s, 3),
                                                                          lineJson(u"gone"_s, u"Gone"_s, 1, -1)}}})};
        SaleDetailSession session(u"s1"_s, true, u"b-9"_s, *world.provider, nullptr);
        int sales = 0;
        int lineChanges = 0;
        connect(&session, &SaleDetailSession::saleChanged, this, [&sales] { ++sales; });
        connect(&session, &SaleDetailSession::linesChanged, this, [&lineChanges] { ++lineChanges; });
        QVERIFY(QCoro::waitFor(session.reload()));
        QCOMPARE(sales, 1);
        QCOMPARE(world.gets(), 1);
        QCOMPARE(session.sale().items.size(), 2);

        session.setFilter(saleReturns::Filter::unable);
        QCOMPARE(ids(session.shownLines()), QStringList{u"gone"_s});
        QVERIFY(session.selectAllReturnable());
        QCOMPARE(session.filter(), saleReturns::Filter::able);
        QCOMPARE(session.selectedIds(), QStringList{u"tea"_s});
        QVERIFY(session.shownLines().first().selected);
        session.toggleSelection(u"tea"_s);
        QVERIFY(!session.isSelectionMode());
        QCOMPARE(lineChanges, 3);

        const MemberSaleItem tea = *session.line(u"tea"_s);
        const ResultRequest request = session.returnRequest(tea, 2, u"cold"_s);
        const MyResult sent = QCoro::waitFor(request());
        QVERIFY(sent.status);
        QCOMPARE(world.office.requests("POST", returnPath).first().body,
                 QByteArray(R"({"saleId":"s1","saleItemId":"tea","qty":2,"note":"cold","branchId":"b-9"})"));
        QVERIFY(QCoro::waitFor(session.reload()));
        QCOMPARE(sales, 2);
        // A new load shows every line again, nothing chosen.
        QCOMPARE(session.filter(), saleReturns::Filter::all);
        QCOMPARE(session.sale().items.first().returnedQty, -2.0);
        QCOMPARE(world.returns(), 1);
        QVERIFY(!session.bulkReturnRequest({{tea, 0}}, QString()));
    }
};

KELM_TEST(TestSaleReturns)
#include "tst_saleReturns.moc"
