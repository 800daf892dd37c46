#include "widgets/common/tableLink.h"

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

// The text after the link's only "qrData=": what the code carries, to its very end.
std::optional<QString> rawTableData(const QString &text)
{
    const QStringList parts = text.split(u"qrData="_s);
    if (parts.size() != 2 || parts.last().size() != tableLinkDataLength) {
        return std::nullopt;
    }
    return parts.last();
}

}  // namespace

QString webMenuHostName(const QString &setting)
{
    const QString trimmed = setting.trimmed();
    return QUrl(trimmed.contains(u"://"_s) ? trimmed : u"https://"_s + trimmed).host();
}

std::optional<TableLink> parseTableLink(const QString &text, const QString &webMenuHost)
{
    const QString link = text.trimmed();
    const QUrl url(link, QUrl::StrictMode);
    const QString host = webMenuHostName(webMenuHost);
    if (!url.isValid() || host.isEmpty() || url.host().compare(host, Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    // The code's last 39 characters, and they are the link's one qrData value: nothing (no
    // other key, no fragment) may follow them, and they are not encoded.
    const std::optional<QString> raw = rawTableData(link);
    const QStringList values = QUrlQuery(url).allQueryItemValues(u"qrData"_s, QUrl::FullyDecoded);
    if (!raw || values.size() != 1 || values.first() != *raw) {
        return std::nullopt;
    }
    const QString &data = *raw;
    const QString branchId = data.first(tableLinkIdLength);
    const QStringView table = QStringView(data).sliced(tableLinkIdLength);
    if (QUuid::fromString(branchId).isNull() || !allDigits(table)) {
        return std::nullopt;
    }
    // Tables below 100 keep the two characters the payment and kitchen screens show.
    const QStringView tableNo = table.front() == u'0' ? table.sliced(1) : table;
    return TableLink{.branchId = branchId, .tableNo = tableNo.toString()};
}
