/*
 * Builds the surroundings of a settings test on top of the screen fixture: the window first, then
 * the device hub and the theme holder as its children, both published as current. Signing in or
 * out changes the global mode and token together with the provider's member. Pages pushed by
 * open() are then read back through topTexts().
 */
#include "settingsWorld.h"

#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/themeChanger.h"
#include "widgets/settings/settings.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::StringLiterals;

namespace settingsTest {

SettingsWorld::SettingsWorld()
{
    openWindow(QSize(1080, 1000));
    deviceHub = new DeviceHub(window.get());
    DeviceHub::setCurrent(deviceHub);
    theme = new ThemeChanger(window.get());
    ThemeChanger::setCurrent(theme);
}

// Runs before the base class gives up the window and, with it, the hub and the theme; the static
// pointers would otherwise outlive their objects.
SettingsWorld::~SettingsWorld()
{
    ThemeChanger::setCurrent(nullptr);
    DeviceHub::setCurrent(nullptr);
}

void SettingsWorld::signIn(AppMode mode, bool hasMaster, const QString &name)
{
    Utils::setAppMode(mode);
    Utils::setToken(u"token-1"_s);
    Member member;
    member.id = u"m-1"_s;
    member.name = name;
    member.phone = u"99001122"_s;
    member.hasMaster = hasMaster;
    provider->setMember(member);
}

void SettingsWorld::signOut(AppMode mode)
{
    Utils::setAppMode(mode);
    Utils::setToken(QString());
    provider->removeMember();
}

void SettingsWorld::setMembers(const QJsonArray &members)
{
    // The answer has to be in place before the hub asks; waiting for the request means the roles
    // are loaded on return.
    office.on("POST", u"device/members"_s, kelmtest::FakeResponse::envelope(members));
    QCoro::waitFor(deviceHub->reqMembers());
}

Settings *SettingsWorld::open(bool showBack)
{
    auto *page = new Settings(showBack, showBack ? u"b-1"_s : QString(), *provider, deviceHub, *theme);
    detached(navigator->push(page), window.get());
    QTest::qWaitFor([this, page] { return navigator->top() == page && page->isVisible(); }, kelmtest::peerTimeout);
    return page;
}

QStringList SettingsWorld::topTexts() const
{
    QStringList texts;
    if (QWidget *top = navigator->top()) {
        // The search goes down the whole tree below the top route, so texts nested in tiles and
        // sheets count too; with no route the list stays empty.
        for (const MyText *text : top->findChildren<MyText *>()) {
            texts.append(text->text());
        }
    }
    return texts;
}

}  // namespace settingsTest
