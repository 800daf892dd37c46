#pragma once
// What every catalogue list sheet does (groups, categories, adding types), over a `Kind` that
// says which records and requests: load the list under the loading overlay, sort it by `order`
// and renumber it (every record sent again), select one row at most, move rows by dragging,
// open the detail sheet from the add and edit buttons and take back its answer, and answer
// the caller with the chosen record, "clear" or nothing.
//
// A Kind has `Record`, and:
//     QString title() const;  QString subTitle(bool empty) const;  int headerHeight(bool empty) const;
//     bool sendsChooseOnlyDrag() const;   // a choose-only drag is renumbered and sent too
//     bool choosesOnlyWithRows() const;   // no "choose" button on an empty list
//     bool growsToLargest() const;        // can be dragged up to 0.95, not only to its size
//     Record newRecord() const;
//     QCoro::Task<MyResult> requestItems() const;
//     static Parsed<QList<Record>> parse(const MyResult &);
//     static QCoro::Task<MyResult> requestUpdate(const Record &);   // one renumbered record
//     static void adopt(Record &row, const Record &saved);          // what a save brings back
//     QCoro::Task<DetailAnswer<Record>> openDetail(Record &, bool isNew) const;

#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/lists/reorderableCardList.h"
#include "core/creatingRoutes.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "widgets/common/catalogue/catalogueChoice.h"
#include "widgets/common/catalogue/catalogueRows.h"
#include "widgets/common/catalogue/orderSaver.h"
#include "widgets/products/modals/catalogueDetail.h"
#include "widgets/products/modals/catalogueListSheet.h"
#include "widgets/products/modals/listOrders.h"
#include "widgets/products/modals/modalSize.h"

#include <QPointer>

#include <memory>

// Where the loaded list opens with: `selectedId` marked, the sheet's rows.
template <typename Record>
void selectId(QList<Record> &records, const QString &selectedId)
{
    for (Record &record : records) {
        record.selected = record.id == selectedId;
    }
}

template <typename Kind>
class CatalogueList {
public:
    using Record = typename Kind::Record;

    CatalogueList(Kind kind, bool manage, QList<Record> records)
        : m_kind(std::move(kind)), m_manage(manage),
          m_headerHeight(m_kind.headerHeight(records.isEmpty())),
          m_sheet(new CatalogueListSheet(m_kind.title(), manage ? m_kind.subTitle(records.isEmpty()) : QString(),
                                         manage, m_headerHeight)),
          m_model(new CatalogueRowsModel<Record>(m_sheet))
    {
        m_model->reset(std::move(records));
        m_sheet->setModel(m_model);
        showHeader();
    }

    CatalogueListSheet *sheet() const { return m_sheet; }
    CatalogueRowsModel<Record> &model() { return *m_model; }
    // Follows the rows and the window's height.
    SheetSize size() const
    {
        SheetSize size = modalSize(m_model->rowCount(), m_headerHeight, catalogueFooterHeight,
                                   utils::safeAreaHeight());
        if (m_kind.growsToLargest()) {
            size.max = catalogueLargestShare;
        }
        return size;
    }

    // Numbers the rows 0..n-1 and sends every record.
    void renumber()
    {
        QList<Record> records = m_model->records();
        normalizeOrders(records);
        m_model->update(records);
        m_saver.saveAll(records, [](const Record &record) { return Kind::requestUpdate(record); });
    }
    void resort()
    {
        QList<Record> records = m_model->records();
        sortByOrder(records);
        m_model->assign(std::move(records));
        renumber();
    }
    // Tapping the selected row clears the selection; any other row becomes the only selected.
    void tap(int row)
    {
        QList<Record> records = m_model->records();
        const bool wasSelected = records.at(row).selected;
        for (Record &record : records) {
            record.selected = false;
        }
        records[row].selected = !wasSelected;
        m_model->update(records);
        showHeader();
    }
    void moved()
    {
        if (m_manage || m_kind.sendsChooseOnlyDrag()) {
            renumber();
        }
    }
    int selectedRow() const
    {
        const QList<Record> &records = m_model->records();
        for (int row = 0; row < records.size(); ++row) {
            if (records.at(row).selected) {
                return row;
            }
        }
        return -1;
    }
    // The header, the "choose" button and the sheet's size after a tap or a change of rows.
    void showHeader()
    {
        const bool empty = m_model->rowCount() == 0;
        m_sheet->setEditShown(selectedRow() >= 0);
        m_sheet->setSubTitle(m_manage ? m_kind.subTitle(empty) : QString());
        m_sheet->setChooseShown(!empty || !m_kind.choosesOnlyWithRows());
        m_sheet->updateSize();
    }

    // The add button: a saved record joins the list, which is sorted and renumbered again. A
    // create that may have landed loads the list again at once, under the detail, and again
    // when the detail is left without a save.
    static QCoro::Task<void> add(std::shared_ptr<CatalogueList> list)
    {
        Record fresh = list->m_kind.newRecord();
        const QMetaObject::Connection reloading =
            QObject::connect(uncertainCreates(), &UncertainCreates::mayHaveLanded, list->m_sheet,
                             [list] { detached(reload(list), list->m_sheet); });
        const DetailAnswer<Record> answer = co_await list->m_kind.openDetail(fresh, true);
        QObject::disconnect(reloading);
        if (list->m_sheet && answer.kind == DetailAnswer<Record>::Kind::unsure) {
            co_await reload(list);
            co_return;
        }
        if (!list->m_sheet || answer.kind != DetailAnswer<Record>::Kind::saved) {
            co_return;
        }
        Record saved = answer.saved;
        saved.selected = false;
        // Found by the look-up after such a reload, the record is already a row.
        if (list->m_model->rowOf(saved.id) >= 0) {
            list->m_model->update({saved});
        } else {
            list->m_model->append({saved});
        }
        list->resort();
        list->showHeader();
    }
    // The edit button: the detail sheet edits the selected record; what it changed stays, also
    // when it is dismissed.
    static QCoro::Task<void> edit(std::shared_ptr<CatalogueList> list)
    {
        const int row = list->selectedRow();
        if (row < 0) {
            co_return;
        }
        Record edited = list->m_model->record(row);
        const int orderBefore = edited.order;
        const DetailAnswer<Record> answer = co_await list->m_kind.openDetail(edited, false);
        if (!list->m_sheet || list->m_model->rowOf(edited.id) < 0) {
            co_return;
        }
        switch (answer.kind) {
        case DetailAnswer<Record>::Kind::dismissed:
        case DetailAnswer<Record>::Kind::unsure:
            list->m_model->update({edited});
            break;
        case DetailAnswer<Record>::Kind::deleted:
            list->m_model->removeId(edited.id);
            list->renumber();
            break;
        case DetailAnswer<Record>::Kind::saved: {
            Kind::adopt(edited, answer.saved);
            list->m_model->update({edited});
            if (edited.order != orderBefore) {
                list->resort();
            }
            break;
        }
        }
        list->showHeader();
    }

private:
    // The records as the back office has them now, in place of the rows; the rows stay when
    // they cannot be read.
    static QCoro::Task<void> reload(std::shared_ptr<CatalogueList> list)
    {
        const MyResult result = co_await list->m_kind.requestItems();
        Parsed<QList<Record>> parsed = result.status ? Kind::parse(result) : Parsed<QList<Record>>(QList<Record>());
        if (!list->m_sheet || !result.status || !parsed) {
            co_return;
        }
        QList<Record> records = std::move(parsed).value();
        sortByOrder(records);
        list->m_model->assign(std::move(records));
        list->showHeader();
    }

    Kind m_kind;
    bool m_manage;
    int m_headerHeight;
    QPointer<CatalogueListSheet> m_sheet;
    CatalogueRowsModel<Record> *m_model;
    OrderSaver m_saver;
};

// Loads the list, opens its sheet and answers the caller (see the top of this file).
template <typename Kind>
QCoro::Task<CatalogueChoice<typename Kind::Record>> openCatalogueSheet(Kind kind, QString selectedId,
                                                                       bool hideSetting)
{
    using Record = typename Kind::Record;
    using Choice = CatalogueChoice<Record>;
    const auto request = [kind] { return kind.requestItems(); };
    const LoadingRequestOptions options;
    const MyResult result = co_await showLoadingWithRequest(request, options);
    if (!result.status) {
        co_return Choice{};
    }
    Parsed<QList<Record>> parsed = Kind::parse(result);
    if (!parsed) {
        const QString note = parsed.error().message();
        co_await showInfoDialog(note);
        co_return Choice{};
    }
    QList<Record> records = std::move(parsed).value();
    sortByOrder(records);
    selectId(records, selectedId);

    auto list = std::make_shared<CatalogueList<Kind>>(kind, !hideSetting, std::move(records));
    list->renumber();
    CatalogueListSheet *sheet = list->sheet();
    QObject::connect(sheet, &CatalogueListSheet::rowTapped, sheet, [list](int row) { list->tap(row); });
    QObject::connect(sheet, &CatalogueListSheet::rowMoved, sheet, [list](int, int) { list->moved(); });
    QObject::connect(sheet, &CatalogueListSheet::addTapped, sheet,
                     [list, sheet] { detached(CatalogueList<Kind>::add(list), sheet); });
    QObject::connect(sheet, &CatalogueListSheet::editTapped, sheet,
                     [list, sheet] { detached(CatalogueList<Kind>::edit(list), sheet); });
    // The choice is taken while the sheet and its rows still stand.
    auto choice = std::make_shared<Choice>();
    QObject::connect(sheet, &CatalogueListSheet::chooseTapped, sheet, [list, sheet, choice] {
        const int row = list->selectedRow();
        *choice = row < 0 ? Choice{Choice::Kind::clear, {}}
                          : Choice{Choice::Kind::chosen, list->model().record(row)};
        sheet->answer(true);
    });

    const std::weak_ptr<CatalogueList<Kind>> sized = list;
    sheet->setSizeRule([sized] {
        const std::shared_ptr<CatalogueList<Kind>> rows = sized.lock();
        return rows ? std::optional<SheetSize>(rows->size()) : std::nullopt;
    });
    const std::optional<SheetSize> size = list->size();
    const QVariant answer = co_await ListSheet::open(sheet, size);
    const Choice chosen = answer.isValid() ? *choice : Choice{};
    co_return chosen;
}
