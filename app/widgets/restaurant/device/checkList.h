#pragma once
// The owner's check lists of a device's role: the kiosk's payment methods and the kitchen
// section's products. Each row is a record of the device's own list (held through the shared
// device of its page), ticked when it is on. A tap marks the row busy, sends the add or remove of
// that one record, flips the mark only when the back office took it (else says why) and frees
// the row a moment later. The answer goes into the shared record by id, not into the sheet, so
// an answer that arrives after the sheet or the page closed lands safely, and the lists that are
// open hear of that one row.

#include "components/dialogs/showInfoDialog.h"
#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"
#include "core/detached.h"
#include "core/myResult.h"
#include "models/device.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

struct CheckRow {
    QString id;
    QString title;
    QString trailing{};  // grey text at the end (a price); empty: none
    bool checked = false;
    bool busy = false;
    bool operator==(const CheckRow &) const = default;
};

class CheckRowsModel : public KeyedListModel<CheckRow> {
    Q_OBJECT
public:
    enum Role {
        TrailingRole = Qt::UserRole + 1,
        CheckedRole,
        BusyRole,
    };
    using KeyedListModel::KeyedListModel;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const CheckRow &row) const override { return row.id; }
    QVariant value(const CheckRow &row, int role) const override;
};

// A check box (or a busy ring while the row's request runs), the title and the end text.
class CheckRowCard : public CardDelegate {
    Q_OBJECT
public:
    using CardDelegate::CardDelegate;

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;
};

// A column of check rows as wide as the view; `fitRows` keeps it as tall as its rows. A tap on a
// row that is not busy comes as `toggled` with its id.
class CheckListView : public CardListView {
    Q_OBJECT
public:
    CheckListView(int rowHeight, bool fitRows, QWidget *parent = nullptr);

    CheckRowsModel *rowsModel() const { return m_model; }

Q_SIGNALS:
    void toggled(const QString &id);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    CheckRowsModel *m_model;
    int m_rowHeight;
    bool m_fitRows;
};

// Tells the open lists which row of the shared records changed. Owned by the device page; a
// list that outlives it simply hears nothing more.
class CheckMarks : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // How long a row stays busy after its answer (tests shorten it).
    static std::chrono::milliseconds busyRelease();
    static void setBusyRelease(std::chrono::milliseconds delay);

Q_SIGNALS:
    void rowChanged(const QString &id);
};

// The device's list of one kind and who hears of its rows.
template <typename Record>
struct CheckListSource {
    std::shared_ptr<Device> device;
    std::function<QList<Record> *(Device &)> list;  // null while the device has no such role
    QPointer<CheckMarks> marks;

    Record *find(const QString &id) const
    {
        QList<Record> *records = device ? list(*device) : nullptr;
        if (!records) {
            return nullptr;
        }
        for (Record &record : *records) {
            if (checkId(record) == id) {
                return &record;
            }
        }
        return nullptr;
    }
    QList<Record> records() const
    {
        const QList<Record> *records = device ? list(*device) : nullptr;
        return records ? *records : QList<Record>();
    }
    void tell(const QString &id) const
    {
        if (marks) {
            Q_EMIT marks->rowChanged(id);
        }
    }
};

// The device's lists: the kiosk role's payment methods, the kitchen role's section products.
QList<PaymentMethod> *kioskPaymentMethods(Device &device);
QList<SectionProduct> *chefSectionProducts(Device &device);

QString checkId(const PaymentMethod &method);
QString checkId(const SectionProduct &product);
CheckRow checkRow(const PaymentMethod &method);
CheckRow checkRow(const SectionProduct &product);
// What the message of a refused switch is titled with.
QString checkFailureTitle(const PaymentMethod &method);
QString checkFailureTitle(const SectionProduct &product);

// One tap on the row `id`: busy, add or remove, the mark flipped on success or the message shown,
// and the busy mark taken off `busyRelease` after the answer. A busy or unknown row does nothing.
template <typename Record>
QCoro::Task<void> toggleMark(CheckListSource<Record> source, QString id)
{
    Record *found = source.find(id);
    if (!found || found->isLoading) {
        co_return;
    }
    found->isLoading = true;
    source.tell(id);
    const Record sent = *found;
    QCoro::Task<MyResult> request = sent.isMatched ? sent.requestRemove() : sent.requestAdd();
    const MyResult result = co_await std::move(request);
    // Looked up again: a reload may have replaced the list meanwhile.
    if (Record *now = source.find(id)) {
        if (result.status) {
            now->isMatched = !sent.isMatched;
        }
        source.tell(id);
    }
    QTimer::singleShot(CheckMarks::busyRelease(), QCoreApplication::instance(), [source, id] {
        if (Record *now = source.find(id)) {
            now->isLoading = false;
            source.tell(id);
        }
    });
    if (!result.status) {
        QString message = result.messageWS();
        InfoDialogOptions options{.title = checkFailureTitle(sent)};
        co_await showInfoDialog(std::move(message), std::move(options));
    }
}

// Feeds `view` from `source`: all its rows now (or those `shown` keeps), and each row again when
// its record changes.
template <typename Record>
void followCheckList(CheckListView *view, const CheckListSource<Record> &source,
                     std::function<bool(const Record &)> shown = {})
{
    QList<CheckRow> rows;
    for (const Record &record : source.records()) {
        if (!shown || shown(record)) {
            rows.append(checkRow(record));
        }
    }
    view->rowsModel()->assign(rows);
    if (source.marks) {
        QObject::connect(source.marks, &CheckMarks::rowChanged, view, [view, source](const QString &id) {
            if (const Record *record = source.find(id)) {
                view->rowsModel()->update({checkRow(*record)});
            }
        });
    }
    QObject::connect(view, &CheckListView::toggled, view, [view, source](const QString &id) {
        detached(toggleMark<Record>(source, id), view);
    });
}
