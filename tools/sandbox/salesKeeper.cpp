/*
 * Holds the demo's sales in memory and on disk in step, by way of one JSON object per registered
 * file. keepIn takes a file in, adopts its contents if they win over what is loaded, and writes
 * the result to all the files. After that, each request the office receives leads to save, which
 * compares the world with the last written arrays and stamps the time only on a difference. write
 * does the output for both and records what it wrote for the next comparison.
 */
#include "salesKeeper.h"

#include "demoWorld.h"

#include "support/fakeBackOffice.h"

#include <QDate>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

namespace sandbox {

namespace {

struct KeptSales {
    QJsonArray sales;
    QJsonArray history;
    QDateTime changedAt;
};

// Today's copy in `file`, with the pictures' addresses moved to `serverBase`; none when the file
// is missing, unreadable or of another day.
std::optional<KeptSales> readKept(const QString &file, const QString &serverBase)
{
    QFile stored(file);
    if (!stored.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray text = stored.readAll();
    // The pictures' addresses name the server that wrote them; this one has another port.
    const QString writer = QJsonDocument::fromJson(text).object().value(u"server"_s).toString();
    if (!writer.isEmpty()) {
        text.replace(writer.toUtf8(), serverBase.toUtf8());
    }
    // Parsed a second time because the addresses were replaced in the raw text, wherever in the
    // sales they stood.
    const QJsonObject kept = QJsonDocument::fromJson(text).object();
    if (kept.value(u"date"_s).toString() != QDate::currentDate().toString(Qt::ISODate)
        || !kept.value(u"sales"_s).isArray() || !kept.value(u"history"_s).isArray()) {
        return std::nullopt;
    }
    return KeptSales{kept.value(u"sales"_s).toArray(), kept.value(u"history"_s).toArray(),
                     QDateTime::fromString(kept.value(u"changedAt"_s).toString(), Qt::ISODateWithMs)};
}

}  // namespace

// The base address is copied once, so the office must already be listening; Sandbox::start starts
// it first.
SalesKeeper::SalesKeeper(kelmtest::FakeBackOffice &office, DemoWorld &world, QObject *parent)
    : QObject(parent), m_world(world), m_serverBase(office.baseUrl())
{
    // A request changes the sales when its route answers, right after this signal.
    connect(&office, &kelmtest::FakeBackOffice::requestReceived, this,
            [this] { QTimer::singleShot(0, this, &SalesKeeper::save); });
}

void SalesKeeper::keepIn(const QString &file)
{
    if (const std::optional<KeptSales> kept = readKept(file, m_serverBase)) {
        // With copies changed at 10:00, 12:00 and 11:00 taken in that order, the second replaces
        // the first and the third is overwritten. A copy without a valid time can only win as the
        // first one read.
        const bool newer = kept->changedAt.isValid() && (!m_changedAt.isValid() || kept->changedAt > m_changedAt);
        if (!m_read || newer) {
            m_world.sales = kept->sales;
            m_world.history = kept->history;
            m_changedAt = kept->changedAt;
            m_read = true;
        }
    }
    if (!m_files.contains(file)) {
        m_files.append(file);
    }
    write();
}

void SalesKeeper::save()
{
    if (m_files.isEmpty() || (m_world.sales == m_writtenSales && m_world.history == m_writtenHistory)) {
        return;
    }
    // Stamped here and not in write, because keepIn also writes: a fresh time there would make a
    // copy just loaded look newer than those of devices still to be read.
    m_changedAt = QDateTime::currentDateTime();
    write();
}

void SalesKeeper::write()
{
    const QJsonObject kept{{u"date"_s, QDate::currentDate().toString(Qt::ISODate)},
                           {u"server"_s, m_serverBase},
                           {u"changedAt"_s, m_changedAt.toString(Qt::ISODateWithMs)},
                           {u"sales"_s, m_world.sales},
                           {u"history"_s, m_world.history}};
    const QByteArray text = QJsonDocument(kept).toJson(QJsonDocument::Compact);
    for (const QString &path : std::as_const(m_files)) {
        QSaveFile file(path);
        // QSaveFile replaces the old file only on commit, so a failed write leaves the earlier
        // copy whole, and the loop goes on to the other files.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.commit()) {
            qWarning().noquote() << "sandbox: cannot keep the sales in" << path << ":" << file.errorString();
        }
    }
    m_writtenSales = m_world.sales;
    m_writtenHistory = m_world.history;
}

}  // namespace sandbox
