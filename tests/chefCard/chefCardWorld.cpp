/*
 * Builds the data and surroundings the kitchen card tests run in. Free functions make sale lines
 * and a whole order with fixed values, and the world joins a window, a signed-in chef and a device
 * hub that is made current for the process. A test sets the roles it needs, shows a card, then
 * reads or answers the dialog that lands on top of the navigator.
 */
#include "chefCardWorld.h"

#include "components/buttons/dialogButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "support/tap.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

namespace chefCardTest {

ChefOrderItem line(const QString &id, const QString &name, double qty, OrderStatus status)
{
    ChefOrderItem item;
    item.memberSaleItemId = id;
    item.name = name;
    item.qty = qty;
    item.orderStatus = status;
    return item;
}

ChefOrderItem option(const QString &id, const QString &name, double qty, const QString &setId,
                     const QString &subSetId, const QString &parentId, int typeOrder,
                     OrderStatus status)
{
    ChefOrderItem item = line(id, name, qty, status);
    item.setId = setId;
    item.parentId = parentId;
    if (!subSetId.isEmpty()) {
        item.subSetId = subSetId;
    }
    item.typeOrder = typeOrder;
    return item;
}

ChefOrder order(const QList<ChefOrderItem> &items, OrderType type)
{
    ChefOrder result;
    // Number, day number and table all differ (A-17, 17, 12), so an expected text such as "A-17 /
    // #17" tells which field it came from.
    result.no = u"A-17"_s;
    result.dayNo = 17;
    result.tableNo = u"12"_s;
    result.orderType = type;
    result.memberSaleId = u"sale-1"_s;
    result.memberId = u"member-1"_s;
    result.date = QDateTime(QDate(2026, 12, 14), QTime(12, 30));
    result.items = items;
    return result;
}

ChefCardWorld::ChefCardWorld()
{
    office.on("POST", u"chef/item/update/status"_s, FakeResponse::envelope());
    office.on("POST", u"chef/menu/update/status"_s, FakeResponse::envelope());
    office.on("GET", u"call/waiters"_s, FakeResponse::envelope());

    openWindow();
    Member chef;
    chef.id = u"chef-1"_s;
    provider->setMember(chef);
    Utils::setToken(u"token-1"_s);
    Utils::setAppMode(AppMode::chef);
    // The hub takes the window, so openWindow() has to come first.
    deviceHub = new DeviceHub(window.get());
    DeviceHub::setCurrent(deviceHub);
}

ChefCardWorld::~ChefCardWorld()
{
    // The current hub is static state that would outlive this world, so it is reset before the
    // base class is destroyed.
    DeviceHub::setCurrent(nullptr);
}

void ChefCardWorld::show(QWidget *widget)
{
    navigator->replaceAll(widget);
}

MyAlertDialog *ChefCardWorld::dialog() const
{
    return qobject_cast<MyAlertDialog *>(navigator->top());
}

QStringList ChefCardWorld::dialogTexts() const
{
    QStringList texts;
    MyAlertDialog *open = dialog();
    if (!open) {
        return texts;
    }
    for (const MyText *text : open->findChildren<MyText *>()) {
        // Button captions are texts as well; one whose grandparent is a button is skipped, which
        // leaves the title and note.
        if (!qobject_cast<QAbstractButton *>(text->parentWidget()->parentWidget())) {
            texts.append(text->text());
        }
    }
    return texts;
}

void ChefCardWorld::answer(bool yes) const
{
    const QList<DialogButton *> buttons = dialog()->findChildren<DialogButton *>();
    // Button 0 is no, button 1 is yes. Callers wait for dialog() to be non-null first.
    QVERIFY(kelmtest::tap(buttons.at(yes ? 1 : 0)));
}

void ChefCardWorld::setMembers(const QJsonArray &members)
{
    office.on("POST", u"device/members"_s, FakeResponse::envelope(members));
    // Blocks until the roles are read; forgetting that request lets tests count theirs from zero.
    QCoro::waitFor(deviceHub->reqMembers());
    // The routes stay: a role read again later finds the same roles.
    office.forgetRequests();
}

QJsonObject ChefCardWorld::role(BranchMemberType type, bool printing, bool notified)
{
    Section section;
    section.id = u"sec-1"_s;
    section.name = u"Гал тогоо"_s;
    section.isPrint = printing;
    section.printerName = printing ? u"127.0.0.1"_s : QString();
    QJsonObject member = kelmtest::memberJson(type);
    member.insert(u"section"_s, section.toMap().toJsonValue());
    member.insert(u"isNotified"_s, notified);
    return member;
}

}  // namespace chefCardTest
