#include "services/printQueues.h"

#include <cups/cups.h>

namespace printQueues {

namespace {

// libcups keeps the server address per thread; pool threads are reused, so every call reads
// the current one (CUPS_SERVER, client.conf) afresh.
void useCurrentServer()
{
    cupsSetServer(nullptr);
}

}  // namespace

QStringList names()
{
    useCurrentServer();
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList result;
    for (int i = 0; i < count; ++i) {
        // Instances ("queue/instance") are option sets of one queue, not printers.
        if (!dests[i].instance) {
            result.append(QString::fromUtf8(dests[i].name));
        }
    }
    cupsFreeDests(count, dests);
    return result;
}

QString printRaw(const QString &queue, const QByteArray &bytes, const QString &title)
{
    useCurrentServer();
    const QByteArray name = queue.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.toUtf8().constData(), 0, nullptr);
    if (job == 0) {
        return QString::fromUtf8(cupsLastErrorString());
    }
    const auto cancelled = [&] {
        const QString error = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return error;
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, "ticket", CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        return cancelled();
    }
    const bool written =
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
    // Finished even after a failed write: it ends the request the document opened.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) == IPP_STATUS_OK;
    if (!written || !finished) {
        return cancelled();
    }
    return {};
}

}  // namespace printQueues
