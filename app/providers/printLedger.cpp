/*
 * Prints kitchen labels while keeping enough on disk to avoid sending one twice after a stop, or
 * when other copies or PCs see the same orders. checkAndPrintNewOrders takes the copy lock, loads
 * the day's list, runs recover once per date, and then resumes or claims each order in turn. A
 * claim is a lock file created exclusively; the journal records the claim, the label count and the
 * start and end of each sending. readJournal rebuilds the state from those records. The order of
 * writes carries the guarantee, so it must not be rearranged.
 */
#include "providers/printLedger.h"

#include "core/clock.h"
#include "core/durableFile.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Ids travel in the journal's records, which blanks separate.
QString journalId(const QString &saleId)
{
    // A blank becomes %20, so the id "A 1" is stored as "A%201" and remains one field. readJournal
    // decodes it.
    return QString::fromLatin1(QUrl::toPercentEncoding(saleId));
}

// The day's list holds unencoded ids, one per line. An id containing a line feed would be read
// back as two, so such orders are skipped.
bool holdsControlCharacters(const QString &saleId)
{
    return std::any_of(saleId.cbegin(), saleId.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The pointer leads into the caller's list and is valid only while that list lives unchanged.
const ChefOrder *findOrder(const QList<ChefOrder> &orders, const QString &saleId)
{
    const auto order = std::find_if(orders.cbegin(), orders.cend(),
                                    [&saleId](const ChefOrder &o) { return o.memberSaleId == saleId; });
    return order == orders.cend() ? nullptr : &*order;
}

// Label 2 of an order with day number 12 and three items becomes "#12 2/3". When the order is no
// longer listed, the sale id and the index have to do.
QString labelName(const ChefOrder *order, const QString &saleId, int index)
{
    if (!order) {
        return u"%1 %2"_s.arg(saleId).arg(index);
    }
    return u"#%1 %2/%3"_s.arg(order->dayNo).arg(index).arg(order->items.size());
}

QString readTrimmed(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty text. In tryClaimOrderLock this never equals a
    // claim time, so the claim counts as lost.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

}  // namespace

// The lock's path is built from m_journalFolder, so that member must be declared ahead of
// m_copyLock. Printing goes through the m_printLabel function, which by default calls the sticker
// printer service.
PrintLedger::PrintLedger(QString folder, QString journalFolder, QObject *parent)
    : QObject(parent),
      m_folder(std::move(folder)),
      m_journalFolder(std::move(journalFolder)),
      m_printLabel([](StickerData label, StickerPrinterConfig config) {
          return StickerPrinterService::printSticker(std::move(label), std::move(config));
      }),
      m_copyLock(m_journalFolder + u"/printing.lock"_s)
{
    // Held for the ledger's life: only a dead holder's lock is taken over.
    m_copyLock.setStaleLockTime(0);
}

QString PrintLedger::standardFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u"/printed_orders"_s;
}

QString PrintLedger::standardJournalFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/printed_orders"_s;
}

// Asked anew for each file name, so the list, the locks and the journal all change to new files at
// midnight.
QString PrintLedger::todayDateString() const
{
    return Clock::now().date().toString(u"yyyy-MM-dd"_s);
}

QString PrintLedger::todayFile() const
{
    QDir().mkpath(m_folder);
    return m_folder + u"/printed_"_s + todayDateString() + u".txt"_s;
}

QString PrintLedger::lockFile(const QString &saleId) const
{
    QDir().mkpath(m_folder);
    return m_folder + u"/lock_"_s + todayDateString() + u'_' + safeId(saleId) + u".lock"_s;
}

// Makes an id fit for a file name: "A/12 b" becomes "A_12_b", so a slash cannot lead into another
// folder.
QString PrintLedger::safeId(const QString &saleId)
{
    QString safe = saleId;
    for (QChar &c : safe) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
            || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
        if (!allowed) {
            c = u'_';
        }
    }
    return safe;
}

QString PrintLedger::journalFile() const
{
    QDir().mkpath(m_journalFolder);
    return m_journalFolder + u"/journal_"_s + todayDateString() + u".txt"_s;
}

void PrintLedger::journal(const QString &record)
{
    if (const std::optional<QString> error = durable::appendLine(journalFile(), record)) {
        qWarning("ChefHub: error writing the print journal: %s", qPrintable(*error));
    }
}

// Reports a named point to m_onStep, when one is set. The calls follow directly after the write
// they name, so an observer sees the state a stop at that point would leave behind.
void PrintLedger::step(const QString &name) const
{
    if (m_onStep) {
        m_onStep(name);
    }
}

// Called on each pass. The attempt does not wait, and a copy that was refused tries again next
// time, so it takes over once the other one has ended. m_anotherCopyPrints limits the warning to
// the first refusal in a row.
bool PrintLedger::holdLedger()
{
    if (m_copyLock.isLocked()) {
        return true;
    }
    QDir().mkpath(m_journalFolder);
    const bool held = m_copyLock.tryLock(0);
    const bool elsewhere = !held && m_copyLock.error() == QLockFile::LockFailedError;
    if (elsewhere && !m_anotherCopyPrints) {
        qWarning("ChefHub: another copy of the program prints on this PC; this one prints nothing");
    } else if (!held && !elsewhere) {
        // A folder we cannot lock in must not stop the kitchen's labels.
        qWarning("ChefHub: cannot take the print ledger's lock (error %d); printing anyway",
                 int(m_copyLock.error()));
    }
    m_anotherCopyPrints = elsewhere;
    return !elsewhere;
}

void PrintLedger::loadPrintedOrders()
{
    // Cleared before reading, so the set follows the file and drops yesterday's ids. If the file
    // cannot be read the set stays empty, and the lock files are what still stops a second claim.
    m_printedOrderIds.clear();
    const Parsed<QStringList> lines = durable::readLines(todayFile());
    if (!lines) {
        qWarning("ChefHub: error loading printed orders: %s", qPrintable(lines.error().message()));
        return;
    }
    for (const QString &line : *lines) {
        if (const QString id = line.trimmed(); !id.isEmpty()) {
            m_printedOrderIds.insert(id);
        }
    }
}

void PrintLedger::appendPrintedOrder(const QString &saleId)
{
    if (const std::optional<QString> error = durable::appendLine(todayFile(), saleId)) {
        qWarning("ChefHub: error saving orderId '%s': %s", qPrintable(saleId), qPrintable(*error));
    }
}

QCoro::Task<bool> PrintLedger::tryClaimOrderLock(QString saleId, QString claimTime)
{
    const QString path = lockFile(saleId);
    QString error;
    switch (durable::createExclusive(path, claimTime.toUtf8(), &error)) {
    case durable::CreateResult::exists:
        co_return false;
    case durable::CreateResult::failed:
        qWarning("ChefHub: error claiming lock for '%s': %s", qPrintable(saleId), qPrintable(error));
        co_return false;
    case durable::CreateResult::created:
        break;
    }
    step(u"lock"_s);
    // Creating the file is not taken as proof of ownership. After the pause the lock must still
    // hold this claim's own time; if another PC's content has replaced it, the claim is lost.
    const bool alive = co_await pause(m_timings.claimReadBack);
    if (!alive) {
        co_return false;
    }
    co_return readTrimmed(path) == claimTime;
}

// Tells whether the ledger still exists after the wait. Only the local pointer is read by then,
// and a caller that gets false must not touch a member any more.
QCoro::Task<bool> PrintLedger::pause(std::chrono::milliseconds time)
{
    const QPointer<PrintLedger> self(this);
    co_await QCoro::sleepFor(time);
    co_return !self.isNull();
}

void PrintLedger::recover(const QList<ChefOrder> &orders)
{
    const QString today = todayDateString();
    // Runs once per date: the first pass after a start picks up what the last run left, and later
    // passes must not resume an order that is being printed now.
    if (m_recoveredDate == today) {
        return;
    }
    if (!m_recoveredDate.isEmpty()) {
        // A new day claims its orders afresh: yesterday's unfinished ones would print twice.
        m_resume.clear();
        m_unconfirmed.clear();
    }
    m_recoveredDate = today;
    QStringList claimOrder;
    const QHash<QString, Claim> claims = readJournal(&claimOrder);
    for (const QString &id : std::as_const(claimOrder)) {
        if (ownsLock(id, claims.value(id))) {
            resumeClaim(id, claims.value(id), orders);
        }
    }
}

QHash<QString, PrintLedger::Claim> PrintLedger::readJournal(QStringList *claimOrder) const
{
    const Parsed<QStringList> lines = durable::readLines(journalFile());
    if (!lines) {
        qWarning("ChefHub: error reading the print journal: %s", qPrintable(lines.error().message()));
        return {};
    }
    QHash<QString, Claim> claims;
    for (const QString &line : *lines) {
        // A record is a kind, an id and usually a value, as in "send 17 2"; the fourth field of
        // "done 17 2 ok" is not read. Records with too few fields are skipped, so a line cut short
        // does no harm to the others.
        const QStringList fields = line.split(u' ');
        if (fields.size() < 2) {
            continue;
        }
        const QString id = QUrl::fromPercentEncoding(fields.at(1).toLatin1());
        const QString &kind = fields.at(0);
        if (kind == u"lost"_s) {
            claims[id].lost = true;
            continue;
        }
        if (fields.size() < 3) {
            continue;
        }
        const QString &value = fields.at(2);
        if (kind == u"claim"_s) {
            if (!claims.contains(id)) {
                claimOrder->append(id);
            }
            // A later claim of the same order replaces the time and lifts an earlier "lost", so
            // the last attempt decides. Its place in claimOrder stays that of the first.
            claims[id].time = value;
            claims[id].lost = false;
        } else if (kind == u"order"_s) {
            claims[id].labelCount = value.toInt();
        } else if (kind == u"send"_s) {
            claims[id].sent.insert(value.toInt());
        } else if (kind == u"done"_s) {
            claims[id].done.insert(value.toInt());
        } else if (kind == u"reported"_s) {
            claims[id].reported.insert(value.toInt());
        }
    }
    return claims;
}

bool PrintLedger::ownsLock(const QString &saleId, const Claim &claim) const
{
    // No lock: the claim never happened and is made again.
    const QString path = lockFile(saleId);
    if (claim.lost || !QFileInfo::exists(path)) {
        return false;
    }
    // Empty: the stop came between making the lock and writing into it, and the lock is ours
    // (a claim that found it made by someone else says "lost"). Another time: another PC's.
    const QString content = readTrimmed(path);
    return content.isEmpty() || content == claim.time;
}

void PrintLedger::resumeClaim(const QString &saleId, const Claim &claim, const QList<ChefOrder> &orders)
{
    // Makes up for a stop between winning the lock and adding the id to the day's list.
    if (!m_printedOrderIds.contains(saleId)) {
        m_printedOrderIds.insert(saleId);
        appendPrintedOrder(saleId);
    }
    const ChefOrder *order = findOrder(orders, saleId);
    for (const int index : claim.sent) {
        // A label with "send" but no "done" may or may not be on paper. It is reported instead of
        // being sent again, and the "reported" record keeps the next start from reporting it a
        // second time.
        if (!claim.done.contains(index) && !claim.reported.contains(index)) {
            const QString label = labelName(order, saleId, index);
            qWarning("ChefHub: %s was being sent when the program stopped; it may not have printed",
                     qPrintable(label));
            m_unconfirmed.append(label);
            journal(u"reported %1 %2"_s.arg(journalId(saleId)).arg(index));
        }
    }
    // With 3 labels recorded and 1 and 2 sent, 2 >= 3 is false, so the order is resumed and only
    // label 3 goes out. Without a recorded count the order is resumed too, and printOrder then
    // writes the count.
    const bool allSent = claim.labelCount && claim.sent.size() >= *claim.labelCount;
    if (!allSent) {
        m_resume.insert(saleId, Resume{claim.sent, claim.labelCount.has_value()});
    }
}

QCoro::Task<void> PrintLedger::checkAndPrintNewOrders(QList<ChefOrder> orders, QString printerName)
{
    const QPointer<PrintLedger> self(this);
    if (!holdLedger()) {
        co_return;
    }
    // The list must be loaded before recover, which looks ids up in it; otherwise recovered orders
    // would be appended to the file again.
    loadPrintedOrders();
    recover(orders);
    for (const ChefOrder &order : std::as_const(orders)) {
        const QString &id = order.memberSaleId;
        if (holdsControlCharacters(id)) {
            qWarning("ChefHub: skipped order #%d: its sale id holds control characters", order.dayNo);
            continue;
        }
        // Tested ahead of the printed ids, because resumeClaim has put this order among them. take
        // removes the entry, so the next pass does not resume it once more.
        if (m_resume.contains(id)) {
            const Resume resume = m_resume.take(id);
            co_await printOrder(order, printerName, resume);
        } else if (!m_printedOrderIds.contains(id)) {
            co_await claimAndPrint(order, printerName);
        }
        if (!self) {
            co_return;
        }
    }
}

QCoro::Task<void> PrintLedger::claimAndPrint(ChefOrder order, QString printerName)
{
    const QPointer<PrintLedger> self(this);
    const QString id = order.memberSaleId;
    const QString claimTime = Clock::now().toString(Qt::ISODateWithMs);
    // Written before the lock is made. A stop in between leaves a claim without a lock, and the
    // order is simply claimed again. The other way round, the lock would have no record behind it,
    // and this PC would take the order for someone else's.
    journal(u"claim %1 %2"_s.arg(journalId(id), claimTime));
    step(u"claim"_s);
    const bool claimed = co_await tryClaimOrderLock(id, claimTime);
    if (!self) {
        co_return;
    }
    // Entered whether the claim was won or not. A lost order is not added to the file, so the next
    // load forgets it and its lock turns the claim down again.
    m_printedOrderIds.insert(id);
    if (!claimed) {
        journal(u"lost "_s + journalId(id));
        co_return;
    }
    appendPrintedOrder(id);
    step(u"list"_s);
    const Resume fresh;
    co_await printOrder(std::move(order), std::move(printerName), fresh);
}

QCoro::Task<void> PrintLedger::printOrder(ChefOrder order, QString printerName, Resume resume)
{
    const QPointer<PrintLedger> self(this);
    const QString id = journalId(order.memberSaleId);
    const QList<StickerData> labels = StickerData::listFromChefOrder(order);
    if (!resume.counted) {
        journal(u"order %1 %2"_s.arg(id).arg(labels.size()));
    }
    const StickerPrinterConfig config = StickerPrinterConfig::forHost(printerName);
    for (const StickerData &label : labels) {
        if (resume.sent.contains(label.index)) {
            continue;
        }
        // Recorded before the label goes out, and "done" after the printer has answered. A stop
        // between the two leaves the label unconfirmed, never unnoticed. A failed label also gets
        // "done", and it is not sent again on a resume.
        journal(u"send %1 %2"_s.arg(id).arg(label.index));
        step(u"send"_s);
        const MyResult result = co_await m_printLabel(label, config);
        if (!self) {
            co_return;
        }
        journal(u"done %1 %2 %3"_s.arg(id).arg(label.index).arg(result.status ? u"ok"_s : u"failed"_s));
        step(u"done"_s);
        if (result.status) {
            qInfo("ChefHub ✓ printed: order #%d %d/%d", order.dayNo, label.index, label.total);
        } else {
            qWarning("ChefHub ✗ print failed: %s", qPrintable(result.messageWS()));
        }
        // The pause separates labels of one order, so the last one, whose index equals the total,
        // goes without it.
        if (label.index < label.total) {
            const bool alive = co_await pause(m_timings.betweenLabels);
            if (!alive) {
                co_return;
            }
        }
    }
    // The result is not needed: no member is used after this wait, and the caller checks for
    // itself that the ledger is still there.
    co_await pause(m_timings.afterOrder);
}
