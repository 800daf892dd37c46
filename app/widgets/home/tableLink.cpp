/*
 * Takes a scanned text apart into a branch id and a table number, giving nullopt at the first
 * check that fails.
 */
#include "widgets/home/tableLink.h"

#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype tableLinkDataLength = 39;
constexpr qsizetype tableLinkIdLength = 36;

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

std::optional<TableLink> parseTableLink(const QString &text, const QString &webMenuHost)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString host = QUrl(webMenuHost).host();
    if (!url.isValid() || host.isEmpty() || url.host().compare(host, Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    const QStringList values = QUrlQuery(url).allQueryItemValues(u"qrData"_s, QUrl::FullyDecoded);
    // 36 characters of branch id and 3 of table number make the 39. A missing or repeated qrData
    // fails here as well, since the list must hold exactly one value.
    if (values.size() != 1 || values.first().size() != tableLinkDataLength) {
        return std::nullopt;
    }
    const QString &data = values.first();
    const QString branchId = data.first(tableLinkIdLength);
    const QStringView table = QStringView(data).sliced(tableLinkIdLength);
    if (QUuid::fromString(branchId).isNull() || !allDigits(table)) {
        return std::nullopt;
    }
    // Tables below 100 keep the two characters the payment and kitchen screens show.
    const QStringView tableNo = table.front() == u'0' ? table.sliced(1) : table;
    // One leading zero goes at most: "007" becomes "07", "012" becomes "12" and "123" stays whole.
    return TableLink{.branchId = branchId, .tableNo = tableNo.toString()};
}
