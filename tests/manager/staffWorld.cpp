/*
 * Builds the in-memory world the staff screens are tried in and drives their sheet as a user
 * would. The constructor fills the owner store and then links the staff office to it; a test then
 * loads a list, and the sheet helpers look up their target through the navigator's top route on
 * each call, so a sheet opened later needs no setup. The waits run the event loop until a
 * condition holds or the peer time-out passes. Saving without an answer also steers the office: it
 * holds the create, watches what is shown and read again, and only then lets it go.
 */
#include "staffWorld.h"

#include "components/buttons/nextButton.h"
#include "components/snackBar/snackBar.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/unansweredSave.h"
#include "widgets/common/staff/staffList.h"
#include "widgets/manager/common/textTile.h"
#include "widgets/manager/staff/staffSheet.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtDebug>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace staffTest {

// The two kinds of pay exclude each other: an intern gets the salary 800000 and the rate 0,
// everyone else the rate 1.2 and the salary 0.
QJsonObject positionJson(const QString &id, const QString &name, bool isIntern)
{
    return {{u"id"_s, id},         {u"branchId"_s, u"b-1"_s}, {u"positionId"_s, QString()},
            {u"name"_s, name},     {u"type"_s, 0},            {u"rate"_s, isIntern ? 0.0 : 1.2},
            {u"isIntern"_s, isIntern}, {u"internSalary"_s, isIntern ? 800000.0 : 0.0}};
}

QJsonObject employeeJson(const QString &id, const QString &firstName, const QString &positionId, bool hasCustomer)
{
    return {{u"id"_s, id},
            {u"branchId"_s, u"b-1"_s},
            {u"masterId"_s, u"ms-1"_s},
            {u"positionId"_s, positionId},
            {u"discountPercent"_s, 10},
            {u"firstName"_s, firstName},
            {u"lastName"_s, u"Бат"_s},
            {u"phone"_s, u"99112233"_s},
            {u"regNo"_s, u"УБ90010101"_s},
            {u"hasCustomer"_s, hasCustomer}};
}

StaffWorld::StaffWorld()
{
    secondBranch = kelmtest::branchJson(u"b-2"_s, false);
    secondBranch.insert(u"name"_s, u"Зайсан салбар"_s);
    owners.setMasters(QJsonArray{QJsonObject{{u"id"_s, branchJson[u"masterId"_s]},
                                             {u"name"_s, branchJson[u"masterName"_s]},
                                             {u"branches"_s, QJsonArray{branchJson, secondBranch}}}});
    staff.setOwnBranch(u"b-1"_s);
    // The lookup captures this and reads the owner store when it is called, so it sees the
    // branches as they are then and must not be called after the world is gone.
    staff.setBranchLookup([this](const QString &id) { return owners.branch(id); });
    staff.install(office);
}

bool StaffWorld::waitForLoad(StaffList *screen)
{
    // The wait below runs the event loop, in which the screen may be deleted; the guarded pointer
    // then turns null and the wait fails instead of touching a dead object.
    const QPointer<StaffList> shown = screen;
    // The spy has to listen before the screen is shown, or a load that ends at once would go
    // uncounted.
    QSignalSpy loaded(screen->pull(), &PullToRefresh::refreshFinished);
    navigator->replaceAll(screen);
    return QTest::qWaitFor([&] { return shown && loaded.count() > 0 && !shown->pull()->isRefreshing(); },
                           kelmtest::peerTimeout);
}

StaffSheet *StaffWorld::sheet() const
{
    return qobject_cast<StaffSheet *>(navigator->top());
}

TextTile *StaffWorld::tile(const QString &key) const
{
    StaffSheet *shown = sheet();
    return shown ? shown->findChild<TextTile *>(Lang::get(key)) : nullptr;
}

void StaffWorld::type(const QString &key, const QString &text) const
{
    TextTile *field = tile(key);
    QVERIFY(field);
    if (!field->isSelected()) {
        QVERIFY(kelmtest::tap(field));
    }
    QVERIFY(field->isSelected());
    field->field()->clear();
    // Key clicks speak ASCII only; other letters come as a keyboard's input method gives them.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; });
    if (ascii) {
        QTest::keyClicks(field->field(), text);
    } else {
        field->field()->insert(text);
    }
}

kelmtest::ShownNumber StaffWorld::enter(const QString &key, const kelmtest::NumberRow &row) const
{
    TextTile *field = tile(key);
    // QVERIFY leaves by a plain return, which a method with a result cannot use, so the failure is
    // recorded by hand and an empty answer given.
    if (!field || (!field->isSelected() && !kelmtest::tap(field)) || !field->isSelected()) {
        QTest::qFail("the tile does not open for typing", __FILE__, __LINE__);
        return {};
    }
    const kelmtest::ShownNumber shown = kelmtest::enterRow(field->field(), row);
    // A refused key's message has been read: it no longer covers the save button.
    qDeleteAll(window->findChildren<SnackBar *>());
    return shown;
}

QString StaffWorld::snack() const
{
    for (const SnackBar *shown : window->findChildren<SnackBar *>()) {
        if (shown->isVisible()) {
            return shown->text();
        }
    }
    return QString();
}

void StaffWorld::save() const
{
    QVERIFY(sheet());
    QVERIFY(kelmtest::tap(sheet()->saveButton()));
}

namespace {

// Whether `listPath` was read after the last POST of `createPath`.
bool readAfterCreate(const kelmtest::FakeBackOffice &office, const QString &createPath, const QString &listPath)
{
    // A later create clears the read before it: after POST, GET, POST the answer is false until
    // one more GET of the list follows.
    bool created = false;
    bool read = false;
    for (const kelmtest::RecordedRequest &request : office.requests()) {
        if (request.method == "POST" && request.path == createPath) {
            created = true;
            read = false;
        } else if (created && request.method == "GET" && request.path == listPath) {
            read = true;
        }
    }
    return read;
}

}  // namespace

bool StaffWorld::saveUnanswered(const QString &createPath, const QString &listPath, const std::function<void()> &save,
                                const QString &readsFirst)
{
    if (!kelmtest::nothingOnItsWay()) {
        return false;
    }
    // Creates sent earlier in the test are counted first, so that the one made by this save can be
    // told from them.
    const qsizetype sent = office.requests("POST", createPath).size();
    {
        const kelmtest::ShortReceiveTimeout quick(office, "GET", readsFirst);
        // The hold must stand before the save is tapped, or the office could answer the create at
        // once.
        office.hold("POST", createPath);
        save();
        if (!kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s))
            || !kelmtest::gaveUpAfterArrival(office, "POST", createPath, sent)) {
            return false;
        }
    }
    if (!QTest::qWaitFor([&] { return readAfterCreate(office, createPath, listPath); }, kelmtest::peerTimeout)) {
        qWarning().noquote() << listPath << "was not read again after" << createPath;
        return false;
    }
    // The office goes on only after the list was read again, so that read cannot have shown the
    // new record yet.
    office.release();
    return kelmtest::closeOverlay();
}

}  // namespace staffTest
