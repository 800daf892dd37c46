#include "sandbox.h"

#include "demoInventory.h"
#include "demoMaterials.h"
#include "demoId.h"
#include "paymentRoutes.h"
#include "routes.h"

#include "components/widgets/qrCodeView.h"
#include "core/returnCode.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTimer>
#include <QtDebug>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

QByteArray nmeaSentence(const QByteArray &body)
{
    char sum = 0;
    for (const char c : body) {
        sum ^= c;
    }
    return '$' + body + '*' + QByteArray::number(uchar(sum), 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// A few seconds at 47.9172 N, 106.9201 E, near Sükhbaatar Square.
QByteArray demoPositionLog()
{
    QByteArray log;
    for (int second = 0; second < 5; ++second) {
        log += nmeaSentence("GPRMC,0815" + QByteArray::number(second).rightJustified(2, '0')
                            + ".00,A,4755.0320,N,10655.2060,E,0.0,0.0,161226,,,A");
    }
    return log;
}

}  // namespace

namespace {

// KELM_SANDBOX_CUSTOMER_PAYS=<seconds>: a new kiosk sale gets paid by QPay after that long.
std::optional<std::chrono::milliseconds> customerPaysAfter()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("KELM_SANDBOX_CUSTOMER_PAYS", &ok);
    if (!ok || seconds < 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(seconds);
}

bool save(const QString &path, const QByteArray &bytes, QString *error, bool ownerOnly = false)
{
    QSaveFile file(path);
    // The settings hold the return code's hash: nobody else on the computer reads them.
    const QFileDevice::Permissions mine = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(QIODevice::WriteOnly) || (ownerOnly && !file.setPermissions(mine))
        || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = u"cannot write %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    return true;
}

// The pairing QR code of a computer that waits to be paired, as a picture beside the owner's
// settings for the owner's reader to open, and its typed code on the console: the unpaired
// device of the run, else the spare computer.
bool savePairingPicture(const QDir &folder, bool unpairedDevice, QString *error)
{
    const QString device = unpairedDevice ? DemoWorld::deviceCode(DemoRole::unpaired) : spareDeviceCode();
    QrCodeView code(480);
    code.resize(480, 480);
    code.setText(QString::fromLatin1(device.toUtf8().toBase64()));
    const QString path = folder.filePath(u"pairing-qr.png"_s);
    if (!code.grab().toImage().save(path)) {
        *error = u"cannot write %1"_s.arg(path);
        return false;
    }
    qInfo().noquote() << (unpairedDevice ? "sandbox: the unpaired device" : "sandbox: a spare computer")
                      << "waits to be paired: its QR code is" << path << "and its code"
                      << (unpairedDevice ? demoPairingCode() : spareDeviceAuth());
    return true;
}

// The role a running device takes when the owner gives it a branch member of this type.
std::optional<DemoRole> roleOfMemberType(int memberType)
{
    switch (memberType) {
    case 0: return DemoRole::chef;
    case 1: return DemoRole::manager;
    case 2: return DemoRole::kiosk;
    case 3: return DemoRole::waiter;
    default: return std::nullopt;
    }
}

// Orders come from the devices; without one that takes them, the clock pays demo orders.
bool takesOrders(const QList<DemoRole> &roles)
{
    return std::any_of(roles.cbegin(), roles.cend(), [](DemoRole role) {
        return role == DemoRole::kiosk || role == DemoRole::kioskPickup || role == DemoRole::waiter;
    });
}

}  // namespace

Sandbox::Sandbox(DemoRole role, QObject *parent) : Sandbox(QList<DemoRole>{role}, parent) {}

Sandbox::Sandbox(const QList<DemoRole> &roles, QObject *parent)
    : QObject(parent), m_roles(roles.isEmpty() ? QList<DemoRole>{DemoRole::kiosk} : roles)
{
    // The internet check only needs the connection to open.
    connect(&resolver, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = resolver.nextPendingConnection()) {
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

Sandbox::~Sandbox() = default;

bool Sandbox::start()
{
    if (!office.start() || !inventory.start(office.certificate())) {
        return false;
    }
    if (!resolver.listen(QHostAddress::LocalHost, 0)) {
        qWarning().noquote() << "sandbox: cannot listen on 127.0.0.1:" << resolver.errorString();
        return false;
    }
    if (!tileServer.start()) {
        qWarning().noquote() << "sandbox: cannot serve map tiles on 127.0.0.1";
        return false;
    }
    hubServer = std::make_unique<kelmtest::FakeHub>(office);
    if (m_roles.contains(DemoRole::chef)) {
        labelPrinter = std::make_unique<kelmtest::FakeLabelPrinter>();
        if (!labelPrinter->start()) {
            return false;
        }
    }
    demo = std::make_unique<DemoWorld>(m_roles, office.baseUrl());
    installDeviceRoutes(office, *demo);
    installOwnerRoutes(office, *demo);
    // A paired computer hears of its roles through its hub group.
    demo->owners.setDeviceChanged([this](const QString &code, const QJsonArray &members) {
        hubServer->sendToGroup(u"deviceHub"_s, code, u"OnDeviceChanged"_s, QJsonArray{kelmtest::FakeHub::eventData(members)});
    });
    installVersionRoutes(office, qEnvironmentVariable("KELM_SANDBOX_OFFER_VERSION"));
    installMemberRoutes(office, *demo);
    installCatalogueRoutes(office, *demo);
    installSaleRoutes(office, *demo);
    installCheckoutRoutes(office);
    installKitchenRoutes(office, *demo);
    installKitRoutes(office);
    installHomeRoutes(office, *demo);
    installSettingsRoutes(office, *demo);
    installProfileRoutes(office, *demo, office.baseUrl());
    installReportRoutes(office, *demo);
    installStaffRoutes(office, *demo);
    installPlanRoutes(office, *demo);
    demo->stock.install(office);
    seedInventory(inventory, demo->business, demo->staff.owner().phone);
    if (const std::optional<QString> inventoryMaster = inventory.masterIdOf(demo->business.code)) {
        seedMaterials(inventory, *inventoryMaster);
        seedInventoryStock(inventory, *inventoryMaster);
        // Of the main staff, the waiter and the intern are known; the cook and the manager are not.
        seedInventoryStaff(inventory, *inventoryMaster, {demo->staff.accounts.at(4).phone, u"88000005"_s});
        seedInventoryProducts(inventory, *inventoryMaster, demo->catalogue.products);
    }
    installIssueFromSales(office, inventory);
    m_salesKeeper = std::make_unique<SalesKeeper>(office, *demo);
    m_kitchenFeed = std::make_unique<KitchenFeed>(office, *demo, *hubServer, *m_salesKeeper);
    if (m_roles.contains(DemoRole::chef) && !takesOrders(m_roles)) {
        m_kitchenFeed->payEvery(std::chrono::seconds(20));
    }
    m_payment = installPaymentRoutes(office, *hubServer, *demo, this, customerPaysAfter(),
                                     [this] { m_kitchenFeed->ordersChanged(); });
    // The customer scans a wallet invoice's code this long after it was made.
    installWalletRoutes(office, this, m_payment, std::chrono::seconds(5));
    // With the owner at hand, the owner pairs the unpaired device; else the sandbox does.
    if (m_roles.contains(DemoRole::unpaired) && !m_roles.contains(DemoRole::owner)) {
        m_pairingFeed = std::make_unique<PairingFeed>(*demo, *hubServer, std::chrono::seconds(30));
    }
    connect(&office, &kelmtest::FakeBackOffice::requestReceived, this, &Sandbox::pairRunningDevice);
    office.setGate([this](const kelmtest::RecordedRequest &request) { return expireToken(request); });
    return true;
}

// The owner gave a running device that waits for its roles a branch member: once the store has
// kept it, the device takes the demo role of that member type and hears of its roles.
void Sandbox::pairRunningDevice(const kelmtest::RecordedRequest &request)
{
    if (request.method != "POST" || request.path != u"branch/member"_s) {
        return;
    }
    const QJsonObject member = request.json().toObject();
    const std::optional<DemoRole> role = roleOfMemberType(member[u"memberType"_s].toInt(-1));
    const QString deviceId = member[u"deviceId"_s].toString();
    for (auto device = demo->deviceNames.cbegin(); device != demo->deviceNames.cend(); ++device) {
        const QString code = device.key();
        if (!role || demoId(u"device"_s, code) != deviceId || demo->roleOf(code) != DemoRole::unpaired) {
            continue;
        }
        QTimer::singleShot(0, this, [this, code, deviceId, role = *role] {
            demo->setRole(code, role);
            const QJsonArray members = demo->staff.members(role, deviceId, demo->business);
            hubServer->sendToGroup(u"deviceHub"_s, code, u"OnDeviceChanged"_s,
                                   QJsonArray{kelmtest::FakeHub::eventData(members)});
            qInfo().noquote() << "sandbox: the owner paired the unpaired device as" << roleName(role);
        });
        return;
    }
}

QList<DemoRole> Sandbox::roles() const
{
    return m_roles;
}

void Sandbox::recordCardPayment(const QString &saleId, int paymentType, double amount)
{
    m_payment(saleId, paymentType, amount);
}

void Sandbox::expireTokenOnce()
{
    m_expireNextToken = true;
}

std::optional<kelmtest::FakeResponse> Sandbox::expireToken(const kelmtest::RecordedRequest &request)
{
    if (!m_expireNextToken || !demo->signIns.expire(request)) {
        return std::nullopt;
    }
    m_expireNextToken = false;
    qInfo().noquote() << "sandbox: the token of" << request.method << request.path << "has expired";
    return kelmtest::FakeResponse::raw(401);
}

void Sandbox::addSettings(const QJsonObject &more)
{
    for (auto it = more.begin(); it != more.end(); ++it) {
        m_moreSettings.insert(it.key(), it.value());
    }
}

void Sandbox::addSettings(DemoRole role, const QJsonObject &more)
{
    QJsonObject &own = m_deviceSettings[role];
    for (auto it = more.begin(); it != more.end(); ++it) {
        own.insert(it.key(), it.value());
    }
}

QJsonObject Sandbox::settings(const QString &caFile) const
{
    return settings(m_roles.first(), caFile);
}

QJsonObject Sandbox::settings(DemoRole role, const QString &caFile) const
{
    const QString base = office.baseUrl();
    QJsonObject settings{
        {u"apiBase"_s, base},
        {u"hubBase"_s, hubServer->hubBase()},
        // Nothing of the demo may reach a public address: the other services point here too
        // and answer "no route".
        {u"inventoryBase"_s, inventory.baseUrl()},
        {u"updateRepository"_s, base + u"update/"_s},
        {u"webMenuHost"_s, base.chopped(1)},
        {u"androidStoreUrl"_s, base + u"store/android"_s},
        {u"iosStoreUrl"_s, base + u"store/ios"_s},
        {u"trustedHosts"_s, QJsonArray{u"127.0.0.1"_s}},
        {u"extraCaFile"_s, caFile},
        {u"internetCheckHost"_s, u"localhost"_s},
        {u"internetCheckResolver"_s, u"127.0.0.1"_s},
        {u"internetCheckResolverPort"_s, int(resolver.serverPort())},
        // A demo device keeps its store key in a private file beside its store (scripts/run
        // keeps it away from the desktop's keyring).
        {u"keyFileFallback"_s, true},
        {u"mapTileUrl"_s, tileServer.tileUrl()},
        {u"mapAttribution"_s, u"Kelm demo tiles"_s},
        // The demo's item-return code is 2580; the settings hold only its hash.
        {u"returnCodeHash"_s, returnCode::hash(u"2580"_s)},
        // The devices of the restaurant share this computer: the sandbox tells them apart.
        {u"deviceCode"_s, DemoWorld::deviceCode(role)},
    };
    const QJsonObject drive = demo->drive.settings();
    for (auto it = drive.begin(); it != drive.end(); ++it) {
        settings.insert(it.key(), it.value());
    }
    for (auto it = m_moreSettings.begin(); it != m_moreSettings.end(); ++it) {
        settings.insert(it.key(), it.value());
    }
    if (const auto own = m_deviceSettings.find(role); own != m_deviceSettings.end()) {
        for (auto it = own->second.begin(); it != own->second.end(); ++it) {
            settings.insert(it.key(), it.value());
        }
    }
    if (labelPrinter) {
        // The kitchen section prints to 127.0.0.1 (staff.cpp); the printer's port is ours.
        settings.insert(u"printerPort"_s, int(labelPrinter->port()));
    }
    return settings;
}

bool Sandbox::writeSettings(const QString &path, QString *error) const
{
    return writeSettings(m_roles.first(), path, error);
}

bool Sandbox::writeSettings(DemoRole role, const QString &path, QString *error) const
{
    const QFileInfo settingsFile(path);
    if (!QDir().mkpath(settingsFile.absolutePath())) {
        *error = u"cannot create %1"_s.arg(settingsFile.absolutePath());
        return false;
    }
    const QString caFile = settingsFile.absoluteDir().filePath(u"sandbox-ca.pem"_s);
    if (labelPrinter && role == DemoRole::chef) {
        labelPrinter->setImageFolder(settingsFile.absoluteDir().filePath(u"labels"_s));
    }
    if (m_salesKeeper) {
        m_salesKeeper->keepIn(settingsFile.absoluteDir().filePath(u"sandbox-sales.json"_s));
    }
    // The device stands a street away from the dine-in branch.
    const QString positionLog = settingsFile.absoluteDir().filePath(u"position.nmea"_s);
    QJsonObject written = settings(role, caFile);
    written.insert(u"positionSource"_s, u"nmea:"_s + positionLog);
    if (role == DemoRole::owner
        && !savePairingPicture(settingsFile.absoluteDir(), m_roles.contains(DemoRole::unpaired), error)) {
        return false;
    }
    return save(caFile, office.certificate().certificate().toPem(), error)
        && save(positionLog, demoPositionLog(), error)
        && save(path, QJsonDocument(written).toJson(QJsonDocument::Indented), error, true);
}

DemoWorld &Sandbox::world()
{
    return *demo;
}

kelmtest::FakeBackOffice &Sandbox::backOffice()
{
    return office;
}

kelmtest::FakeHub &Sandbox::hub()
{
    return *hubServer;
}

}  // namespace sandbox
