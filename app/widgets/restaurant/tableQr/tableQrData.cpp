/*
 * Composes the links that the QR codes hold and the titles, captions and file names that go with
 * them. The text builders for a table, the general code and delivery all go through menuLink for
 * the address and fileSafeName for the branch's part of the file name. Number 0 is kept for the
 * general code, so tableTexts refuses it while tableQrData accepts it.
 */
#include "widgets/restaurant/tableQr/tableQrData.h"

#include "localize/lang.h"
#include "models/branch.h"
#include "widgets/common/tableLink.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace tableQr {

namespace {

constexpr qsizetype maxFileNameLength = 100;

// The web menu's address on its host (and port, when the setting gives one), always HTTPS.
QString menuLink(const QString &webMenuHost)
{
    const QString trimmed = webMenuHost.trimmed();
    // QUrl finds host and port only after a scheme, so one is added when the setting has none;
    // "menu.example:8080" then yields port 8080. The setting's own scheme is not carried into the
    // link.
    const QUrl setting(trimmed.contains(u"://"_s) ? trimmed : u"https://"_s + trimmed);
    QString link = u"https://"_s + webMenuHostName(webMenuHost);
    // QUrl reports -1 when no port is given, and the link then has none.
    if (setting.port() > 0) {
        link += u':' + QString::number(setting.port());
    }
    return link + u"/menu?qrData="_s;
}

bool isReserved(QChar c)
{
    return c.category() == QChar::Other_Control || u"\\/:*?\"<>|"_s.contains(c);
}

}  // namespace

std::optional<QString> tableQrData(const QString &webMenuHost, const QString &branchId, int number)
{
    if (number < 0 || number > maxTableNumber) {
        return std::nullopt;
    }
    // The number is padded to three digits, 7 becoming "007", so the last three characters are
    // always the table and the rest is the branch id.
    return menuLink(webMenuHost) + branchId + u"%1"_s.arg(number, 3, 10, QLatin1Char('0'));
}

QString deliveryQrData(const QString &webMenuHost, const QString &branchId)
{
    return menuLink(webMenuHost) + branchId + u"001-isDelivery"_s;
}

QString fileSafeName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    // Reserved characters are replaced before trimming, so a leading tab, being a control
    // character, becomes "_" and stays. " .A/B. " turns into " .A_B. " and then "A_B".
    for (const QChar c : name) {
        safe += isReserved(c) ? u'_' : c;
    }
    const auto trimmable = [](QChar c) { return c == u'.' || c.isSpace(); };
    qsizetype first = 0;
    // The end is exclusive, so a name of only dots and blanks leaves first equal to last and an
    // empty result.
    qsizetype last = safe.size();
    while (first < last && trimmable(safe.at(first))) {
        ++first;
    }
    while (last > first && trimmable(safe.at(last - 1))) {
        --last;
    }
    safe = safe.mid(first, qMin(last - first, maxFileNameLength));
    // Cut at the limit, the name may end in a dot or blank again.
    while (!safe.isEmpty() && trimmable(safe.back())) {
        safe.chop(1);
    }
    // A file name cannot be empty, so a name such as "..." becomes "_".
    return safe.isEmpty() ? u"_"_s : safe;
}

QString tableCaption(int number)
{
    return u"ШИРЭЭ - "_s + QString::number(number);
}

std::optional<QrCodeTexts> tableTexts(const QString &webMenuHost, const Branch &branch, int number)
{
    const std::optional<QString> data = number > 0 ? tableQrData(webMenuHost, branch.id, number) : std::nullopt;
    if (!data) {
        return std::nullopt;
    }
    // The length limit covers only the branch's part; the table suffix and extension are added
    // after it and are never cut.
    return QrCodeTexts{.title = Lang::get(u"table_number"_s) + u' ' + QString::number(number),
                       .caption = tableCaption(number),
                       .fileName = fileSafeName(branch.name) + u"_table_"_s + QString::number(number) + u".pdf"_s,
                       .data = *data};
}

QrCodeTexts generalTexts(const QString &webMenuHost, const Branch &branch)
{
    // Number 0 is always in range, so the empty fallback is not reached.
    return {.title = u"Динамик QR"_s,
            .caption = u"ДИНАМИК QR"_s,
            .fileName = fileSafeName(branch.name) + u"_general.pdf"_s,
            .data = tableQrData(webMenuHost, branch.id, 0).value_or(QString())};
}

QrCodeTexts deliveryTexts(const QString &webMenuHost, const Branch &branch)
{
    return {.title = Lang::get(u"delivery"_s),
            .caption = u"ХҮРГЭЛТ"_s,
            .fileName = fileSafeName(branch.name) + u"_delivery.pdf"_s,
            .data = deliveryQrData(webMenuHost, branch.id)};
}

QString rangeFileName(const Branch &branch)
{
    return fileSafeName(branch.name) + u"_tables.pdf"_s;
}

bool rangeIsValid(const QString &start, const QString &end)
{
    bool startRead = false;
    bool endRead = false;
    const int first = start.toInt(&startRead);
    const int last = end.toInt(&endRead);
    // The bounds are tested before the subtraction, which therefore cannot overflow. Both ends
    // count: 1 to 500 is 500 tables and passes, 1 to 501 is refused.
    return startRead && endRead && first >= 1 && last >= first && last <= maxTableNumber
           && last - first + 1 <= maxRangeTables;
}

}  // namespace tableQr
