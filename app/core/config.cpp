/*
 * Builds the settings from three layers, each overriding the one before: the defaults of Config,
 * the settings file, the environment. Tables tie a JSON key and a variable's name to a member of
 * Config, and both readers walk the same tables, one loop for each type of value. A value of the
 * wrong type is reported and leaves the member as it was, so loading still gives a usable result.
 * Loading changes nothing for the running program: install puts the settings in place, after the
 * check if one is set, and current hands them out.
 */
#include "core/config.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

// One setting of type T: its key in the file, its environment variable and its place as a pointer
// to member, which works on whatever Config a reader is filling. Besides its member in Config, a
// new setting needs only a row in the table of its type.
template <typename T>
struct Field {
    const char *key;
    const char *env;
    T Config::*member;
};

const Field<QString> textFields[] = {
    {"apiBase", "KELM_API_BASE", &Config::apiBase},
    {"hubBase", "KELM_HUB_BASE", &Config::hubBase},
    {"inventoryBase", "KELM_INVENTORY_BASE", &Config::inventoryBase},
    {"updateRepository", "KELM_UPDATE_REPOSITORY", &Config::updateRepository},
    {"webMenuHost", "KELM_WEB_MENU_HOST", &Config::webMenuHost},
    {"androidStoreUrl", "KELM_ANDROID_STORE_URL", &Config::androidStoreUrl},
    {"iosStoreUrl", "KELM_IOS_STORE_URL", &Config::iosStoreUrl},
    {"remoteSupportPage", "KELM_REMOTE_SUPPORT_PAGE", &Config::remoteSupportPage},
    {"contactWebText", "KELM_CONTACT_WEB_TEXT", &Config::contactWebText},
    {"contactWebUrl", "KELM_CONTACT_WEB_URL", &Config::contactWebUrl},
    {"contactMail", "KELM_CONTACT_MAIL", &Config::contactMail},
    {"contactFacebookUrl", "KELM_CONTACT_FACEBOOK_URL", &Config::contactFacebookUrl},
    {"contactInstagramUrl", "KELM_CONTACT_INSTAGRAM_URL", &Config::contactInstagramUrl},
    {"contactViberUrl", "KELM_CONTACT_VIBER_URL", &Config::contactViberUrl},
    {"mapTileUrl", "KELM_MAP_TILE_URL", &Config::mapTileUrl},
    {"mapAttribution", "KELM_MAP_ATTRIBUTION", &Config::mapAttribution},
    {"positionSource", "KELM_POSITION_SOURCE", &Config::positionSource},
    {"mapSearchHost", "KELM_MAP_SEARCH_HOST", &Config::mapSearchHost},
    {"certificatePin", "KELM_CERTIFICATE_PIN", &Config::certificatePin},
    {"internetCheckHost", "KELM_INTERNET_CHECK_HOST", &Config::internetCheckHost},
    {"internetCheckResolver", "KELM_INTERNET_CHECK_RESOLVER", &Config::internetCheckResolver},
    {"defaultPin", "KELM_DEFAULT_PIN", &Config::defaultPin},
    {"localServiceHost", "KELM_LOCAL_SERVICE_HOST", &Config::localServiceHost},
    {"localServiceProgram", "KELM_LOCAL_SERVICE_PROGRAM", &Config::localServiceProgram},
    {"extraCaFile", "KELM_EXTRA_CA_FILE", &Config::extraCaFile},
    {"deviceCode", "KELM_DEVICE_CODE", &Config::deviceCode},
    {"driveAuthorizeUrl", "KELM_DRIVE_AUTHORIZE_URL", &Config::driveAuthorizeUrl},
    {"driveTokenUrl", "KELM_DRIVE_TOKEN_URL", &Config::driveTokenUrl},
    {"driveApiBase", "KELM_DRIVE_API_BASE", &Config::driveApiBase},
    {"driveWebBase", "KELM_DRIVE_WEB_BASE", &Config::driveWebBase},
    {"driveClientId", "KELM_DRIVE_CLIENT_ID", &Config::driveClientId},
    {"driveClientSecret", "KELM_DRIVE_CLIENT_SECRET", &Config::driveClientSecret},
    {"driveRootFolderId", "KELM_DRIVE_ROOT_FOLDER_ID", &Config::driveRootFolderId},
    {"receiptCredit", "KELM_RECEIPT_CREDIT", &Config::receiptCredit},
    {"homeCredit", "KELM_HOME_CREDIT", &Config::homeCredit},
    {"brandTagline", "KELM_BRAND_TAGLINE", &Config::brandTagline},
    {"tblpMerchantId", "KELM_TBLP_MERCHANT_ID", &Config::tblpMerchantId},
    {"tblpTerminalId", "KELM_TBLP_TERMINAL_ID", &Config::tblpTerminalId},
    {"passLinkHost", "KELM_PASS_LINK_HOST", &Config::passLinkHost},
    {"passOrderId", "KELM_PASS_ORDER_ID", &Config::passOrderId},
    {"returnCodeHash", "KELM_RETURN_CODE_HASH", &Config::returnCodeHash},
};

const Field<int> numberFields[] = {
    {"internetCheckResolverPort", "KELM_INTERNET_CHECK_RESOLVER_PORT",
     &Config::internetCheckResolverPort},
    {"localServicePort", "KELM_LOCAL_SERVICE_PORT", &Config::localServicePort},
    {"printerPort", "KELM_PRINTER_PORT", &Config::printerPort},
    {"kioskIdleTickMs", "KELM_KIOSK_IDLE_TICK_MS", &Config::kioskIdleTickMs},
    {"kioskIdleAnswerMs", "KELM_KIOSK_IDLE_ANSWER_MS", &Config::kioskIdleAnswerMs},
};

// Written as a JSON array in the file and as one comma-separated text in the environment.
const Field<QStringList> listFields[] = {
    {"trustedHosts", "KELM_TRUSTED_HOSTS", &Config::trustedHosts},
    {"walletSchemes", "KELM_WALLET_SCHEMES", &Config::walletSchemes},
};

const Field<bool> flagFields[] = {
    {"keyFileFallback", "KELM_KEY_FILE_FALLBACK", &Config::keyFileFallback},
};

// A caller that wants no reports passes null; the value is then passed over in silence.
void report(QStringList *errors, const QString &error)
{
    if (errors) {
        errors->append(error);
    }
}

// Serves both readers: `key` is the JSON key or the variable's name, whichever held the value.
QString typeError(const char *key, const char *type)
{
    return QStringLiteral("settings: \"%1\" must be %2").arg(QLatin1String(key), QLatin1String(type));
}

// A JSON value's kind as a report names it.
QString kindOf(const QJsonValue &value)
{
    // An object has no case of its own, because the caller comes here only after the text failed
    // to read as one.
    switch (value.type()) {
    case QJsonValue::Array: return QStringLiteral("a JSON array");
    case QJsonValue::String: return QStringLiteral("a text");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::Bool: return QStringLiteral("true or false");
    default: return QStringLiteral("null");
    }
}

// What is wrong with a settings text that is no JSON object: Qt names no error for an array.
QString notAnObject(const QByteArray &text, const QJsonParseError &parseError)
{
    if (text.trimmed().isEmpty()) {
        return QStringLiteral("is empty");
    }
    // Qt reads only an object or an array as a whole text; inside an array a lone value reads too.
    const QJsonArray wrapped = QJsonDocument::fromJson('[' + text + ']').array();
    // The text `42` becomes `[42]`, one number, and `[1, 2]` becomes `[[1, 2]]`, one array. The
    // text `1, 2` gives two elements and broken text gives none, so both go on to the parser's
    // error.
    if (wrapped.size() == 1) {
        return QStringLiteral("holds %1 where an object of settings is expected").arg(kindOf(wrapped.first()));
    }
    // The error is from the reading of the bare text, so its position is not shifted by the
    // bracket added above.
    return QStringLiteral("is not readable JSON (%1 at character %2)")
        .arg(parseError.errorString())
        .arg(parseError.offset);
}

// An absent key reads as undefined and quietly keeps the default, while an explicit null is a
// value of the wrong type and is reported. Keys that no table names are not looked at.
void readFile(Config &config, const QJsonObject &json, QStringList *errors)
{
    for (const auto &field : textFields) {
        const QJsonValue value = json.value(QLatin1String(field.key));
        if (value.isString()) {
            config.*field.member = value.toString();
        } else if (!value.isUndefined()) {
            report(errors, typeError(field.key, "a text"));
        }
    }
    for (const auto &field : numberFields) {
        const QJsonValue value = json.value(QLatin1String(field.key));
        // With a fraction or beyond the range of int, toInt gives 0, so only whole numbers that
        // fit compare equal: 8080 passes, while 2.5 is compared with 0 and reported.
        if (value.isDouble() && value.toDouble() == value.toInt()) {
            config.*field.member = value.toInt();
        } else if (!value.isUndefined()) {
            report(errors, typeError(field.key, "a whole number"));
        }
    }
    for (const auto &field : flagFields) {
        const QJsonValue value = json.value(QLatin1String(field.key));
        if (value.isBool()) {
            config.*field.member = value.toBool();
        } else if (!value.isUndefined()) {
            report(errors, typeError(field.key, "true or false"));
        }
    }
    for (const auto &field : listFields) {
        const QJsonValue value = json.value(QLatin1String(field.key));
        if (value.isArray()) {
            QStringList list;
            for (const QJsonValue item : value.toArray()) {
                list.append(item.toString());
            }
            // The file's list replaces the default one as a whole; the two are not merged.
            config.*field.member = list;
        } else if (!value.isUndefined()) {
            report(errors, typeError(field.key, "a list of texts"));
        }
    }
}

void readEnvironment(Config &config, QStringList *errors)
{
    for (const auto &field : textFields) {
        // Set but empty counts as set, so a variable can blank a text that the file gave.
        if (qEnvironmentVariableIsSet(field.env)) {
            config.*field.member = qEnvironmentVariable(field.env);
        }
    }
    for (const auto &field : numberFields) {
        if (qEnvironmentVariableIsSet(field.env)) {
            bool ok = false;
            const int value = qEnvironmentVariable(field.env).toInt(&ok);
            // The whole text must be a number: `80a` is reported, and the value from the file or
            // the default stays.
            if (ok) {
                config.*field.member = value;
            } else {
                report(errors, typeError(field.env, "a whole number"));
            }
        }
    }
    for (const auto &field : flagFields) {
        if (qEnvironmentVariableIsSet(field.env)) {
            // Trimmed and lower-cased first, so ` TRUE ` counts as true. Other texts, the empty
            // one included, are reported and leave the flag alone.
            const QString value = qEnvironmentVariable(field.env).trimmed().toLower();
            if (value == u"1" || value == u"true") {
                config.*field.member = true;
            } else if (value == u"0" || value == u"false") {
                config.*field.member = false;
            } else {
                report(errors, typeError(field.env, "1, 0, true or false"));
            }
        }
    }
    for (const auto &field : listFields) {
        if (qEnvironmentVariableIsSet(field.env)) {
            // Empty items are dropped, so `a,,b` gives two. An empty variable gives an empty list,
            // which still replaces the file's.
            config.*field.member =
                qEnvironmentVariable(field.env).split(QLatin1Char(','), Qt::SkipEmptyParts);
        }
    }
}

// Made on first use, so it is ready for any caller; until install runs it holds the defaults.
Config &installedConfig()
{
    static Config config;
    return config;
}

// Kept apart from the settings, so that replacing them leaves the check in place.
Config::InstallCheck &installCheck()
{
    static Config::InstallCheck check;
    return check;
}

}  // namespace

QString Config::defaultPath()
{
    // The variable names the settings file itself, not the folder it lies in.
    if (qEnvironmentVariableIsSet("KELM_SETTINGS")) {
        return qEnvironmentVariable("KELM_SETTINGS");
    }
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("settings.json"));
}

Config Config::load(const QString &path, QStringList *errors)
{
    Config config;
    QFile file(path);
    // A missing file is no error: the defaults and the environment then make up the settings.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            report(errors, QStringLiteral("settings: cannot read %1: %2").arg(path, file.errorString()));
        } else {
            const QByteArray text = file.readAll();
            QJsonParseError parseError;
            const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
            // Text that did not parse gives a null document, so this catches broken JSON as well
            // as valid JSON of another kind.
            if (!document.isObject()) {
                report(errors, QStringLiteral("settings: %1 %2").arg(path, notAnObject(text, parseError)));
            } else {
                readFile(config, document.object(), errors);
            }
        }
    }
    // Runs last and whatever became of the file, so variables override it and still count when it
    // cannot be read.
    readEnvironment(config, errors);
    return config;
}

// The reference stays good for the whole run, but a later install assigns into the same object, so
// values read through it can change.
const Config &Config::current()
{
    return installedConfig();
}

void Config::install(const Config &config)
{
    // With no check set, any settings are accepted. A non-empty answer from the check is the
    // reason for refusal and ends the program before the assignment, so refused settings do not
    // become current.
    if (installCheck()) {
        const QString refused = installCheck()(config);
        if (!refused.isEmpty()) {
            qFatal("settings refused: %s", qPrintable(refused));
        }
    }
    installedConfig() = config;
}

// Has to be called before install to have a say, since settings already in place are not checked
// again; an empty function removes the check.
void Config::setInstallCheck(InstallCheck check)
{
    installCheck() = std::move(check);
}
