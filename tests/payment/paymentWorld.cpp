/*
 * Builds and tears down the surroundings in which the payment code runs in tests. The constructor
 * starts the fake peers, points the global configuration at them, opens the window and makes a
 * payment hub current. A test then calls useSale and, for payments that depend on device settings,
 * useDeviceRole, before it starts a flow. Token, configuration, app mode and current hubs are
 * process-wide, so the destructor puts them back for the next test.
 */
#include "paymentWorld.h"

#include "core/config.h"
#include "core/utils.h"
#include "core/fonts.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "models/branchMember.h"
#include "models/memberSale.h"
#include "models/secureStorage.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/paymentHub.h"
#include "sale/saleSamples.h"
#include "support/loopbackConfig.h"
#include "support/screenFixture.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>

#include <QCoroTask>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace paymentTest {

// Starts from the shared sample and replaces the id, the status and the receipts; the receipt list
// is emptied so that the sale begins with none.
QJsonObject saleJson(const QString &id, int orderStatus)
{
    QJsonObject sale = saleSamples::sale();
    sale[u"id"_s] = id;
    sale[u"orderStatus"_s] = orderStatus;
    sale[u"posapis"_s] = QJsonArray();
    return sale;
}

QJsonObject paymentJson(const QString &id, int type, const QString &date, double price)
{
    QJsonObject payment = saleSamples::payment(type, price);
    payment[u"id"_s] = id;
    // No date means the key is absent from the JSON, not present with an empty string.
    if (date.isEmpty()) {
        payment.remove(u"date"_s);
    } else {
        payment[u"date"_s] = date;
    }
    return payment;
}

QJsonObject kioskJson(const KioskSettings &settings)
{
    return {{u"id"_s, u"k-1"_s},
            {u"branchId"_s, u"b-1"_s},
            {u"branchMemberId"_s, u"bm-1"_s},
            {u"floorNo"_s, 1},
            {u"isPrint"_s, false},
            {u"isNoVat"_s, settings.isNoVat},
            {u"printerName"_s, settings.printerName},
            {u"terminalId"_s, settings.terminalId},
            {u"devport"_s, settings.devport}};
}

PaymentWorld::PaymentWorld()
{
    // Fonts and translations are loaded by the first world of the process and kept; later worlds
    // skip this.
    static const bool prepared = [] {
        loadFonts();
        Lang::install(initializeI18n());
        return true;
    }();
    Q_UNUSED(prepared);
    setCurrentLanguageCode(u"mn"_s);
    // On failure the constructor stops before the window opens and `hub` stays null, so tests have
    // to check ready() first.
    if (!office.start() || !localService.start()) {
        return;
    }
    fakeHub = std::make_unique<kelmtest::FakeHub>(office);
    // Built after the peers have started, since it takes their addresses and ports.
    Config config = kelmtest::loopbackConfig();
    config.apiBase = office.baseUrl();
    config.hubBase = fakeHub->hubBase();
    config.extraCaFile = office.certificate().pemFile();
    config.localServicePort = localService.port();
    Config::install(config);
    Utils::setToken(u"token-1"_s);
    // The sale is looked up when the request arrives, so a change to `sales` shows in the next
    // fetch. An unknown id gets an envelope without data.
    office.on("GET", u"member/sale/get"_s, [this](const RecordedRequest &request) {
        const QString id = QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(u"id"_s);
        return sales.contains(id) ? FakeResponse::envelope(sales.value(id)) : FakeResponse::envelope();
    });
    office.on("POST", u"log"_s, FakeResponse::envelope());

    m_ready = openAppWindow();
    hub = new PaymentHub(window.get());
    PaymentHub::setCurrent(hub);
    // Cuts the waits between reconnection attempts to 10 ms so that tests of a lost connection
    // finish quickly.
    hub->connection().setReconnectDelays({10ms, 10ms, 10ms, 10ms});
}

PaymentWorld::~PaymentWorld()
{
    // Set only when useDeviceRole has run. The global pointer is cleared before the hub is freed.
    if (m_deviceHub) {
        DeviceHub::setCurrent(nullptr);
        m_deviceHub.reset();
        SecureStorage::setLocation(QString(), QString());  // back to the default store
    }
    // Cleared before the window closes, so nothing reaches the payment hub through the global
    // pointer during the teardown.
    PaymentHub::setCurrent(nullptr);
    closeAppWindow();
    fakeHub.reset();
    Utils::setToken(QString());
    Utils::setAppMode(AppMode::user);
    Config::install(kelmtest::loopbackConfig());
}

void PaymentWorld::useSale(const QJsonObject &sale)
{
    // Keyed by the sale's own id, so a second call with the same id replaces the served sale. The
    // JSON has to parse, because the result is unwrapped without a check.
    sales.insert(sale[u"id"_s].toString(), sale);
    provider->setMemberSale(MemberSale::fromJson(sale).value());
}

void PaymentWorld::notifyPaymentChanged(const QString &saleId)
{
    // The group is the sale's id, so a client hears this only after joining that sale.
    fakeHub->sendToGroup(u"paymentHub"_s, saleId, u"OnPaymentChanged"_s, QJsonArray{u"x"_s});
}

void PaymentWorld::useDeviceRole(BranchMemberType type, const QJsonObject &kiosk)
{
    QJsonObject role = kelmtest::memberJson(type);
    // The login key: the name and the password written backwards, joined by "|1|".
    role[u"key"_s] = QString::fromLatin1(QByteArray("1ksoik|1|terces").toBase64());
    role[u"kiosk"_s] = kiosk;
    office.on("POST", u"device/members"_s, FakeResponse::envelope(QJsonArray{role}));
    // The process id in the name keeps two test processes apart, such as a test and the child it
    // starts.
    SecureStorage::setLocation(m_store.filePath(u".secure_cache"_s),
                               u"KelmTestPayment-"_s + QString::number(QCoreApplication::applicationPid()));
    m_deviceHub = std::make_unique<DeviceHub>();
    DeviceHub::setCurrent(m_deviceHub.get());
    Utils::setAppMode(appModeOf(type));
    // Waits until the roles have been requested and answered, so a caller can start a payment
    // straight away.
    QCoro::waitFor(m_deviceHub->reqMembers());
}

int PaymentWorld::saleFetches() const
{
    // Counts the fetches of any sale, whatever its id.
    return int(office.requests("GET", u"member/sale/get"_s).size());
}

}  // namespace paymentTest
