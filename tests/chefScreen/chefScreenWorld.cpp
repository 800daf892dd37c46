/*
 * Sets up a kitchen screen with a fake office for requests and a fake hub for pushed events, so
 * tests can run it without a real server. The constructor registers the office's answers, opens
 * the window, installs the hubs and theme as current, and loads the members last. Order answers
 * live in a table shared with the request handler, so a test can change them at any time and the
 * next fetch sees them. After open() has returned a screen, tests push orders through the hub and
 * read or answer whatever the navigator has on top.
 */
#include "chefScreenWorld.h"

#include "components/buttons/dialogButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "providers/chefHub.h"
#include "providers/deviceHub.h"
#include "providers/themeChanger.h"
#include "support/kitchenRows.h"
#include "support/tap.h"
#include "widgets/chef/chefWidget.h"
#include "components/widgets/pullToRefresh.h"

#include <QCoroTask>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using kelmtest::FakeResponse;

namespace chefScreenTest {

// Numbers start at 1: orderRows(2, "a") gives orders "a1" and "a2" with day numbers 1 and 2. Day
// numbers restart with each call, so only the prefix keeps two batches apart.
QJsonArray orderRows(int count, const QString &prefix)
{
    QJsonArray rows;
    for (int index = 1; index <= count; ++index) {
        const QString no = prefix + QString::number(index);
        rows.append(kitchenTest::orderRow(no, no + u"-line"_s, {{u"dayNo"_s, index}}));
    }
    return rows;
}

ChefScreenWorld::ChefScreenWorld(QSize size)
{
    office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"chef-token"_s}}));
    office.on("GET", u"member"_s, FakeResponse::envelope(kelmtest::accountJson(u"m-chef"_s)));
    deviceRecord(true);
    // The handler captures its own share of the table instead of this, so the table lives as long
    // as the handler does.
    const std::shared_ptr<QHash<int, FakeResponse>> answers = m_orderAnswers;
    office.on("GET", u"chef/orders"_s, [answers](const kelmtest::RecordedRequest &request) {
        const QUrlQuery query(QString::fromUtf8(request.query));
        // A missing or non-numeric status becomes 0. A status without a stored answer gets an
        // empty list, so a test sets only the ones it needs.
        const int status = query.queryItemValue(u"orderStatus"_s).toInt();
        return answers->value(status, FakeResponse::envelope(QJsonArray()));
    });

    openWindow(size);
    Utils::setAppMode(AppMode::chef);
    deviceHub = new DeviceHub(window.get());
    DeviceHub::setCurrent(deviceHub);
    chefHub = new ChefHub(window.get());
    // Short delays let a test that drops the connection see it come back without a long wait.
    chefHub->connection().setReconnectDelays({10ms, 10ms, 10ms, 10ms, 10ms});
    // This world's own print record: the standard folders are shared by every test run here.
    chefHub->setLedger(new PrintLedger(ledgerFolder(), journalFolder()));
    ChefHub::setCurrent(chefHub);
    theme = new ThemeChanger(window.get());
    ThemeChanger::setCurrent(theme);
    // Has to come last: it sends a request through deviceHub and waits for the reply.
    setMembers(kelmtest::membersJson({BranchMemberType::chef}));
}

// The hubs and theme are created with the window as parent, and members are destroyed only after
// this body. Clearing the current pointers first keeps them from outliving their objects.
ChefScreenWorld::~ChefScreenWorld()
{
    ThemeChanger::setCurrent(nullptr);
    ChefHub::setCurrent(nullptr);
    DeviceHub::setCurrent(nullptr);
}

// Replaces any earlier answer for the same status. The key must equal the number the screen sends
// as orderStatus.
void ChefScreenWorld::answerOrders(OrderStatus status, const FakeResponse &response)
{
    m_orderAnswers->insert(enumIndex(status), response);
}

void ChefScreenWorld::paidOrders(int count)
{
    answerOrders(OrderStatus::paid, FakeResponse::envelope(orderRows(count)));
}

// The speaker flag changes only newOrderSpeaker; hasSpeaker stays true. With fails set, the flag
// is ignored and the office answers with an error.
void ChefScreenWorld::deviceRecord(bool speaker, bool fails)
{
    if (fails) {
        office.on("GET", u"device/detail"_s, FakeResponse::error(u"Төхөөрөмж олдсонгүй"_s));
        return;
    }
    office.on("GET", u"device/detail"_s,
              FakeResponse::envelope(QJsonObject{{u"id"_s, u"d-1"_s},
                                                 {u"name"_s, u"KITCHEN-PC"_s},
                                                 {u"userName"_s, u""_s},
                                                 {u"branchName"_s, u"Төв"_s},
                                                 {u"auth"_s, u""_s},
                                                 {u"code"_s, u"code-1"_s},
                                                 {u"platform"_s, 3},
                                                 {u"hasSpeaker"_s, true},
                                                 {u"useSearch"_s, false},
                                                 {u"newOrderSpeaker"_s, speaker}}));
}

void ChefScreenWorld::setMembers(const QJsonArray &members)
{
    // Each role carries its account's login key, as a paired device's roles do.
    QJsonArray keyed;
    for (const QJsonValue &member : members) {
        keyed.append(kelmtest::withLoginKey(member.toObject()));
    }
    office.on("POST", u"device/members"_s, FakeResponse::envelope(keyed));
    // Blocks until the reply is handled, so the new roles are in place when this returns.
    QCoro::waitFor(deviceHub->reqMembers());
}

// Goes through the hub only. The office's table is untouched, so a later fetch does not return
// these orders unless answerOrders() adds them.
void ChefScreenWorld::pushPaid(int count, const QString &prefix)
{
    fakeHub->sendToAll(u"chefHub"_s, u"OnOrderChanged"_s,
                   QJsonArray{kelmtest::FakeHub::eventData(orderRows(count, prefix))});
}

// The screen is made without a parent, so the caller must hand it to an owner, as open() does with
// the navigator.
ChefWidget *ChefScreenWorld::makeScreen() const
{
    return new ChefWidget(*chefHub, *deviceHub, *theme);
}

ChefWidget *ChefScreenWorld::open()
{
    // Watched: a screen replaced meanwhile fails the wait instead of being read after it is gone.
    const QPointer<ChefWidget> screen = makeScreen();
    navigator->replaceAll(screen);
    // Requests already made are counted, so an earlier screen's fetches cannot satisfy the wait.
    const qsizetype fetches = office.requests("GET", u"chef/orders"_s).size();
    // Started: the hub joined as the kitchen member and the first refresh asked for the list.
    const bool started = QTest::qWaitFor([&] {
        // The pointer is tested first, which keeps the later screen->pull() from running on a
        // deleted screen.
        return screen && !fakeHub->groupMembers(u"chefHub"_s, u"m-chef"_s).isEmpty()
            && office.requests("GET", u"chef/orders"_s).size() > fetches && !screen->pull()->isRefreshing();
    }, kelmtest::peerTimeout);
    // Gives nullptr on a timeout, so callers check the result before using it.
    return started ? screen : nullptr;
}

QString ChefScreenWorld::ledgerFolder() const
{
    return dir.filePath(u"printed_orders"_s);
}

QString ChefScreenWorld::journalFolder() const
{
    return dir.filePath(u"journal"_s);
}

// Gives nullptr when nothing is on top or when the top widget is not an alert dialog.
MyAlertDialog *ChefScreenWorld::dialog() const
{
    return qobject_cast<MyAlertDialog *>(navigator->top());
}

// A dialog with both buttons must be open: the first button found is no, the second yes. A failed
// tap marks the test failed but returns only from this helper, so the caller runs on.
void ChefScreenWorld::answer(bool yes) const
{
    const QList<DialogButton *> buttons = dialog()->findChildren<DialogButton *>();
    QVERIFY(kelmtest::tap(buttons.at(yes ? 1 : 0)));
}

QStringList ChefScreenWorld::topTexts() const
{
    QStringList texts;
    if (QWidget *top = navigator->top()) {
        for (const MyText *text : top->findChildren<MyText *>()) {
            texts.append(text->text());
        }
    }
    return texts;
}

}  // namespace chefScreenTest
