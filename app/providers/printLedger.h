#pragma once
// Prints each new kitchen order's labels at most once per day, across restarts and crashes.
//
// The shared record, readable by other kitchen PCs that share the folder: a list of claimed
// sale ids per day ("printed_<date>.txt") and one lock file per claimed order
// ("lock_<date>_<safe id>.lock", holding the claim's time). This PC's own journal (one file per
// day in its app-data folder) says how far each claim got:
//     claim <id> <time>   before the lock is taken
//     lost <id>           the lock was someone else's
//     order <id> <n>      once the id is in today's list; the order has n labels
//     send <id> <i>       before label i is sent
//     done <id> <i> ok|failed
//     reported <id> <i>   label i, cut off by a stop, was reported as unconfirmed
// A network label printer acknowledges nothing, so after a crash the label whose bytes were in
// flight is the only one whose fate is unknown: it is reported once, never sent twice. Every
// other label of a claimed order is printed exactly once.
//
// One copy of the program per PC prints: from its first run on, the ledger holds a lock file in
// its journal folder, and a second copy (the icon started twice) neither recovers nor prints.

#include "models/chefOrder.h"
#include "models/stickerData.h"
#include "models/stickerPrinter.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

struct PrintLedgerTimings {
    std::chrono::milliseconds betweenLabels{800};
    std::chrono::milliseconds afterOrder{300};
    std::chrono::milliseconds claimReadBack{50};
};

class PrintLedger : public QObject {
    Q_OBJECT
public:
    using LabelPrinter = std::function<QCoro::Task<MyResult>(StickerData, StickerPrinterConfig)>;
    // Called after each recorded step ("claim", "lock", "list", "send", "done"): crash tests
    // stop the process there.
    using StepObserver = std::function<void(const QString &step)>;

    // `folder`: the shared record; `journalFolder`: this PC's journal.
    PrintLedger(QString folder, QString journalFolder, QObject *parent = nullptr);
    // Documents + "/printed_orders".
    static QString standardFolder();
    // The application's data folder + "/printed_orders".
    static QString standardJournalFolder();

    void setLabelPrinter(LabelPrinter printer) { m_printLabel = std::move(printer); }
    void setTimings(PrintLedgerTimings timings) { m_timings = timings; }
    void setStepObserver(StepObserver observer) { m_onStep = std::move(observer); }

    // Sale ids handled today: printed here, or found claimed.
    const QSet<QString> &printedOrderIds() const { return m_printedOrderIds; }
    // Labels that were being sent when the program stopped: "#<dayNo> <i>/<n>" (or the
    // sale id when the order is gone). They may or may not have printed. Found by the day's
    // first run after a start, told by one start only, forgotten at the next day.
    const QStringList &unconfirmedLabels() const { return m_unconfirmed; }
    // The last run found another copy of the program printing on this PC, and printed nothing.
    bool anotherCopyPrints() const { return m_anotherCopyPrints; }

    // Prints the labels of every order of `orders` that nobody has claimed today.
    QCoro::Task<void> checkAndPrintNewOrders(QList<ChefOrder> orders, QString printerName);

    QString todayDateString() const;
    QString todayFile() const;
    QString lockFile(const QString &saleId) const;
    // "a/b:c" → "a_b_c": the characters a file name may safely hold.
    static QString safeId(const QString &saleId);

private:
    // How far this PC's claim of one order got, from the journal.
    struct Claim {
        QString time;
        bool lost = false;
        std::optional<int> labelCount;
        QSet<int> sent;
        QSet<int> done;
        QSet<int> reported;
    };

    QString m_folder;
    QString m_journalFolder;
    LabelPrinter m_printLabel;
    PrintLedgerTimings m_timings;
    StepObserver m_onStep;
    QSet<QString> m_printedOrderIds;
    QStringList m_unconfirmed;
    // An order of ours that a crash left unfinished.
    struct Resume {
        QSet<int> sent;  // never sent again
        bool counted = false;  // its "order" record is written
    };
    QHash<QString, Resume> m_resume;
    QString m_recoveredDate;
    QLockFile m_copyLock;
    bool m_anotherCopyPrints = false;

    // Takes this PC's ledger, or keeps it; false while another copy of the program holds it.
    bool holdLedger();
    void loadPrintedOrders();
    void appendPrintedOrder(const QString &saleId);
    QCoro::Task<bool> tryClaimOrderLock(QString saleId, QString claimTime);
    void recover(const QList<ChefOrder> &orders);
    // Today's claims of this PC, by sale id; `claimOrder` gets the ids in the order claimed.
    QHash<QString, Claim> readJournal(QStringList *claimOrder) const;
    // Whether the journal's claim of `saleId` took the order's lock.
    bool ownsLock(const QString &saleId, const Claim &claim) const;
    void resumeClaim(const QString &saleId, const Claim &claim, const QList<ChefOrder> &orders);
    // Waits, and tells whether the ledger still exists afterwards.
    QCoro::Task<bool> pause(std::chrono::milliseconds time);
    QCoro::Task<void> printOrder(ChefOrder order, QString printerName, Resume resume);
    QCoro::Task<void> claimAndPrint(ChefOrder order, QString printerName);
    void journal(const QString &record);
    QString journalFile() const;
    void step(const QString &name) const;
};
