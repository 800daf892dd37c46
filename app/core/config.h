#pragma once
// The installation's settings: hosts, ports, pins and the other values that must never be
// constants in code. Read once from one JSON file; every key can be overridden by an
// environment variable (see README, "Settings").

#include <QString>
#include <QStringList>

#include <functional>

struct Config {
    QString apiBase = QStringLiteral("https://api.kelm.mn/");
    QString hubBase = QStringLiteral("https://hub.kelm.mn");
    QString inventoryBase = QStringLiteral("https://inventory.kelm.mn/");
    QString updateRepository = QStringLiteral("https://update.kelm.mn/");
    QString webMenuHost = QStringLiteral("https://menu.kelm.mn");
    // The mobile app's store listings, linked from the pairing screen.
    QString androidStoreUrl = QStringLiteral("https://play.google.com/store/search?q=kelm&c=apps");
    QString iosStoreUrl = QStringLiteral("https://apps.apple.com/search?term=kelm");
    // The remote-support tool's download page, opened when the tool is not installed.
    QString remoteSupportPage = QStringLiteral("https://anydesk.com/en/downloads/windows");
    // The contact page: the maker's web site (as shown and as opened), support e-mail address
    // and social pages.
    QString contactWebText = QStringLiteral("www.kelm.mn");
    QString contactWebUrl = QStringLiteral("https://www.kelm.mn");
    QString contactMail = QStringLiteral("info@kelm.mn");
    QString contactFacebookUrl = QStringLiteral("https://www.facebook.com/kelm.mn");
    QString contactInstagramUrl = QStringLiteral("https://www.instagram.com/kelm.mn");
    QString contactViberUrl = QStringLiteral("https://invite.viber.com/?g2=kelm");
    // The branch map's raster tiles: an address with {z}, {x} and {y} (empty: a plain grid), the
    // words the tile host asks to be shown with them, and where this computer's position comes
    // from: "system", "nmea:<file>" or "none".
    QString mapTileUrl;
    QString mapAttribution;
    QString positionSource = QStringLiteral("system");
    // The web map whose search page ("/maps/search/") a delivery's point opens.
    QString mapSearchHost = QStringLiteral("https://www.google.com");
    QStringList trustedHosts = {QStringLiteral("api.kelm.mn"), QStringLiteral("test-api.kelm.mn"),
                                QStringLiteral("hub.kelm.mn")};
    QString certificatePin;
    QString internetCheckHost = QStringLiteral("google.com");
    QString internetCheckResolver = QStringLiteral("8.8.8.8");
    int internetCheckResolverPort = 53;
    QString defaultPin = QStringLiteral("7394");
    // The code that item returns ask for, as returnCode::hash stores it (never the code itself);
    // empty: no return is accepted until one is set.
    QString returnCodeHash;
    QString localServiceHost = QStringLiteral("127.0.0.1");
    int localServicePort = 8888;
    // The local service's program; empty: "service/" in the application's folder. A relative
    // path is taken from the application's folder, never from the working directory.
    QString localServiceProgram;
    int printerPort = 9100;
    // The kiosk's idle time-out: the interval of its one-second ticks and the delay of its
    // automatic "yes", in milliseconds (the demo shortens both).
    int kioskIdleTickMs = 1000;
    int kioskIdleAnswerMs = 10000;
    // The developer credit at the foot of printed receipts (printed in capitals).
    QString receiptCredit = QStringLiteral("Kelm POS");
    // The home tab: the developer credit at its foot and the tagline under the product word;
    // empty: the program's own lines, in the interface language.
    QString homeCredit;
    QString brandTagline;
    // The card terminal's loyalty test sale (developer screen only).
    QString tblpMerchantId = QStringLiteral("TB0001");
    QString tblpTerminalId = QStringLiteral("10000001");
    // The deep link of the pass payment method: "pass://<host>/order/<order id>" (32 hex
    // digits). Empty: the method is unavailable.
    QString passLinkHost;
    QString passOrderId;
    // Custom link schemes of the wallet apps that Utils::launchURL may open besides web,
    // telephone and e-mail links.
    QStringList walletSchemes = {QStringLiteral("pass")};
    // The cloud drive of product pictures: the OAuth authorise and token endpoints, the Drive
    // API base and the Drive web host (ending in "/"), the installed app's OAuth client, and the
    // root folder used when the version list publishes none.
    QString driveAuthorizeUrl = QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth");
    QString driveTokenUrl = QStringLiteral("https://oauth2.googleapis.com/token");
    QString driveApiBase = QStringLiteral("https://www.googleapis.com/");
    QString driveWebBase = QStringLiteral("https://drive.google.com/");
    QString driveClientId;
    QString driveClientSecret;
    QString driveRootFolderId;
    // A CA file trusted besides the system's; only test and demo peers need one.
    QString extraCaFile;
    // The code this computer registers with; empty: the machine's own id. Demo devices that
    // share one computer each have their own.
    QString deviceCode;
    // On a machine with no system keyring, keep the store's key in a private file beside the
    // store instead of failing (demo devices); off, a missing keyring is an error.
    bool keyFileFallback = false;

    // The file named by KELM_SETTINGS, else settings.json in the application's config folder.
    static QString defaultPath();

    // Defaults, then the file (when it exists), then the environment. Problems with the file
    // are reported in `errors` and leave the affected keys at their defaults.
    static Config load(const QString &path, QStringList *errors = nullptr);

    // The settings every part of the program reads; `install` replaces them (start-up, tests).
    static const Config &current();
    static void install(const Config &config);

    // What is wrong with settings about to be installed, empty when nothing is. Tests set one
    // that refuses hosts beyond this machine; install then ends the process with its answer.
    using InstallCheck = std::function<QString(const Config &)>;
    static void setInstallCheck(InstallCheck check);
};
