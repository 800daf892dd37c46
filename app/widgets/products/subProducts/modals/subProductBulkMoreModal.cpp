/*
 * Edits or deletes a set of option links from one sheet. A flag switch or the save button first
 * writes the new values into the shared links, then updates() copies the links into requests and
 * sendBatch sends them as one batch. Because the copies are taken at that moment, the writing has
 * to come before updates(). Deleting asks first, sends one delete per link and closes the sheet
 * with "pop". The sheet may go away during any wait, so each task holds a guarded pointer and
 * tests it before touching the sheet again.
 */
#include "widgets/products/subProducts/modals/subProductBulkMoreModal.h"

#include "components/buttons/button.h"
#include "components/destructiveText.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/modals/listSheet.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/numberInput.h"
#include "components/textfields/textFieldWidget.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/modalHeader.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "models/subProduct.h"
#include "widgets/common/catalogue/changedOrders.h"
#include "widgets/products/subProducts/modals/subProductDetailMoreModal.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int bulkHeaderHeight = 24;
constexpr QMargins bulkFieldSpacing(0, 4, 0, 4);

using BulkRequests = QList<std::function<QCoro::Task<MyResult>()>>;

// The list of links is the sheet's own and is not changed after construction, while the links in
// it are shared objects. The count in the title therefore stays right for as long as the sheet is
// open.
class LinkBulkSheet : public ListSheet {
public:
    explicit LinkBulkSheet(QList<std::shared_ptr<SubProduct>> links)
        : ListSheet(new ModalHeader, bulkHeaderHeight), m_links(std::move(links))
    {
        setObjectName(u"subProductBulkMoreModal"_s);
        setSurface(&ColorScheme::onBackground);
        const QString count = Lang::getDynamic(u"count_selected"_s, QString::number(m_links.size()));
        auto *title = new MyText(count, {.fontWeight = QFont::Bold, .textAlign = Qt::AlignHCenter});
        title->setObjectName(u"bulkTitle"_s);
        rows()->addWidget(title);
        rows()->addWidget(switchRow(u"default"_s, &SubProduct::isDefault));
        rows()->addWidget(switchRow(u"locked"_s, &SubProduct::isLocked));
        rows()->addWidget(switchRow(u"show_image"_s, &SubProduct::isShowImage));
        auto *hint = new MyText(Lang::get(u"bulk_edit_blank_hint"_s), {.fontSize = 12});
        rows()->addWidget(hint);
        // An empty field leaves the links' values alone, so a typed 0 stays a value of its own
        // (a free option, no more of it).
        m_maxQty = field(u"max_qty"_s, u"0"_s, typedNumber::Rule::count(Lang::get(u"max_qty"_s)));
        m_price = field(u"price_override"_s, Lang::get(u"price_override_hint"_s),
                        typedNumber::Rule::money(Lang::get(u"price_override"_s)));
        m_rank = field(u"rank"_s, u"0"_s, typedNumber::Rule::count(Lang::get(u"rank"_s)));
        // The task is detached because a button callback cannot wait; `this` ties it to the sheet.
        auto *save = new Button([this] { detached(applyBatchFields(), this); },
                                {.title = Lang::get(u"save"_s), .mainAxisAlignment = MainAxisAlignment::center});
        save->setObjectName(u"bulkSave"_s);
        rows()->addWidget(save);
        auto *remove = new Button([this] { detached(deleteAll(), this); },
                                  removalButtonOptions(Lang::get(u"delete"_s)));
        remove->setObjectName(u"bulkDelete"_s);
        rows()->addWidget(remove);
    }

private:
    // Its switch is on only while every link has the flag.
    QWidget *switchRow(const QString &titleKey, bool SubProduct::*flag)
    {
        // Read once, when the sheet is built. With two of three links locked the switch starts
        // off, and turning it on locks all three. For an empty list all_of is true, so the switch
        // would start on.
        const bool all = std::all_of(m_links.cbegin(), m_links.cend(),
                                     [flag](const std::shared_ptr<SubProduct> &link) { return (*link).*flag; });
        auto *toggle = new MySwitch(all, [this, flag](bool on) { detached(applyToAll(flag, on), this); });
        return linkFlagRow(titleKey, toggle);
    }

    MyTextField *field(const QString &labelKey, const QString &hint, const typedNumber::Rule &rule)
    {
        auto *box = new TextFieldWidget(hint,
                                        {.fillRole = &ColorScheme::background,
                                         .keyboardType = KeyboardKind::number,
                                         .labelText = Lang::get(labelKey)},
                                        bulkFieldSpacing);
        // The last argument keeps a typed 0 as a number. Without it a 0 could not be told from an
        // empty field, which here means "leave the links alone".
        makeNumberField(box->field(), rule, true);
        box->field()->setObjectName(u"field-"_s + labelKey);
        box->field()->setAccessibleName(Lang::get(labelKey));
        box->putLabelAbove(labelKey);
        rows()->addWidget(box);
        return box->field();
    }

    // A field's number; none while it is empty.
    static std::optional<double> typedValue(const MyTextField *field)
    {
        // An optional result carries the difference between empty and 0 on to applyBatchFields().
        return numberReader(field)->reading(field->text()).value;
    }

    // One update per link, each carrying the link as it stands now.
    BulkRequests updates() const
    {
        BulkRequests requests;
        for (const std::shared_ptr<SubProduct> &link : m_links) {
            // `body` is a copy, so later edits of the shared link do not reach a request already
            // made. The request runs on the copy inside the closure, and both callers keep the
            // list in a local until the batch has ended.
            requests.append([body = *link] { return body.requestUpdate(); });
        }
        return requests;
    }

    // A batch the server took shows in the switches and fields themselves; only refusals are
    // worth a dialog.
    static QCoro::Task<void> showRefusedCounts(BatchCounts counts)
    {
        if (counts.failed > 0) {
            co_await showBatchCounts(counts);
        }
    }

    QCoro::Task<void> applyToAll(bool SubProduct::*flag, bool on)
    {
        const QPointer<LinkBulkSheet> self(this);
        // The new flag goes into the links before updates() copies them; the other way round the
        // old flag would be sent.
        for (const std::shared_ptr<SubProduct> &link : std::as_const(m_links)) {
            (*link).*flag = on;
        }
        const BulkRequests requests = updates();
        const BatchCounts counts = co_await sendBatch(requests);
        if (self) {
            co_await showRefusedCounts(counts);
        }
    }

    QCoro::Task<void> applyBatchFields()
    {
        const QPointer<LinkBulkSheet> self(this);
        // A refused field is no blank one: nothing is applied while one shows a refusal.
        if (!numbersTaken({m_maxQty, m_price, m_rank})) {
            co_return;
        }
        // The three numbers are read before the first wait, so what is applied is what stood in
        // the fields when save was pressed.
        const std::optional<double> max = typedValue(m_maxQty);
        const std::optional<double> price = typedValue(m_price);
        const std::optional<double> rank = typedValue(m_rank);
        // With three blank fields there is nothing to change, so the hint is shown as a warning
        // and no request goes out.
        if (!max && !price && !rank) {
            const InfoDialogOptions warning{.title = Lang::get(u"warning"_s)};
            const QString note = Lang::get(u"bulk_edit_blank_hint"_s);
            co_await showInfoDialog(note, warning);
            co_return;
        }
        // A blank field skips its assignment. With max quantity "5", an empty price and rank "0",
        // a link gets maxQty 5 and orderNo 0 and keeps its price. It follows that a price override
        // can be replaced here but not removed. std::as_const keeps the loop from detaching the
        // list; the links behind the pointers are still changed.
        for (const std::shared_ptr<SubProduct> &link : std::as_const(m_links)) {
            if (max) {
                link->maxQty = int(*max);
            }
            if (price) {
                link->price = *price;
            }
            if (rank) {
                link->orderNo = int(*rank);
            }
        }
        const BulkRequests requests = updates();
        const BatchCounts counts = co_await sendBatch(requests);
        if (!self) {
            co_return;
        }
        // Blank fields mean "no change", so clearing them keeps a second press of save from
        // sending the same values again. This happens after a partly refused batch too.
        m_maxQty->clear();
        m_price->clear();
        m_rank->clear();
        co_await showRefusedCounts(counts);
    }

    QCoro::Task<void> deleteAll()
    {
        const QPointer<LinkBulkSheet> self(this);
        YesNoDialogOptions question;
        question.title = Lang::getDynamic(u"count_selected"_s, QString::number(m_links.size()));
        question.note = Lang::get(u"delete_selected_sub_product"_s);
        question.yesBtnTitle = Lang::get(u"delete"_s);
        question.yesBtnTitleColor = destructiveText();
        const QString sure = co_await showYesNoDialog(question);
        // Anything but "yes" ends the task before a request is built, and so does a sheet that
        // went away while the question was open.
        if (!self || sure != u"yes"_s) {
            co_return;
        }
        BulkRequests deletes;
        for (const std::shared_ptr<SubProduct> &link : std::as_const(m_links)) {
            // Each delete owns a copy of its link, so it does not depend on the shared object
            // while the batch runs.
            deletes.append([gone = *link] { return gone.requestDelete(); });
        }
        const BatchCounts counts = co_await sendBatch(deletes);
        if (!self) {
            co_return;
        }
        co_await showRefusedCounts(counts);
        // Tested again because the refusal dialog was another wait. The answer is "pop" even when
        // some deletes were refused; the dialog has given the counts by then.
        if (self) {
            answer(u"pop"_s);
        }
    }

    QList<std::shared_ptr<SubProduct>> m_links;
    MyTextField *m_maxQty = nullptr;
    MyTextField *m_price = nullptr;
    MyTextField *m_rank = nullptr;
};

}  // namespace

// Turns the sheet's answer into an optional: a null answer, as when the sheet is closed without
// one, becomes nullopt, and deleteAll() is the one place here that gives "pop".
QCoro::Task<std::optional<QString>> subProductBulkMoreModal(QList<std::shared_ptr<SubProduct>> links)
{
    auto *sheet = new LinkBulkSheet(std::move(links));
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    if (answer.isNull()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}
