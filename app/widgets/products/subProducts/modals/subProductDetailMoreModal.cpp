/*
 * Shows the actions on one stored option link and builds the flag row that the other link screens
 * use as well. A switch writes its flag into the shared link, sends a copy of the whole link and
 * then settles the flag by the answer. Deleting asks first and closes the sheet with "pop" once
 * the server has agreed. The link is shared with the caller, so a changed flag is visible there
 * without being passed back.
 */
#include "widgets/products/subProducts/modals/subProductDetailMoreModal.h"

#include "components/buttons/button.h"
#include "components/destructiveText.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/mySwitch.h"
#include "core/detached.h"
#include "localize/lang.h"
#include "models/subProduct.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int linkMoreHeaderHeight = 32;

class LinkMoreSheet : public ListSheet {
public:
    explicit LinkMoreSheet(std::shared_ptr<SubProduct> link)
        : ListSheet(new ModalAppBar(QString(), {.showTitle = false}), linkMoreHeaderHeight), m_link(std::move(link))
    {
        setObjectName(u"subProductDetailMoreModal"_s);
        m_default = new MySwitch(m_link->isDefault, [this](bool on) { detached(switchFlag(&SubProduct::isDefault, on), this); });
        m_locked = new MySwitch(m_link->isLocked, [this](bool on) { detached(switchFlag(&SubProduct::isLocked, on), this); });
        rows()->addWidget(linkFlagRow(u"default"_s, m_default, QMargins(0, 0, 0, 8)));
        rows()->addWidget(linkFlagRow(u"locked"_s, m_locked, QMargins(0, 0, 0, 8)));
        auto *remove = new Button([this] { detached(deleteLink(), this); },
                                  removalButtonOptions(Lang::get(u"delete"_s)));
        remove->setObjectName(u"subProductDelete"_s);
        rows()->addWidget(remove);
    }

private:
    // The whole link goes with the new flag. A refusal (shown by the overlay) brings the old
    // value back; a success keeps the new one unless the answer's record says otherwise.
    QCoro::Task<void> switchFlag(bool SubProduct::*flag, bool on)
    {
        const QPointer<LinkMoreSheet> self(this);
        // A second owner of the link: after the wait the outcome is written through this pointer,
        // without reading a member of a sheet that may be gone.
        const std::shared_ptr<SubProduct> link = m_link;
        // Has to be read before the flag is overwritten, as it is the value a refusal restores.
        const bool before = (*link).*flag;
        (*link).*flag = on;
        // Copied after the flag was set, so the request carries the new value, and unaffected by
        // edits made while it is under way.
        const auto request = [sent = *link] { return sent.requestUpdate(); };
        const MyResult result = co_await showLoadingWithRequest(request);
        if (!result.status) {
            (*link).*flag = before;
        } else if (result.data.isObject()) {
            // Just the switched flag is taken from the returned record. Copying the whole record
            // would overwrite numbers the page holds but has not saved.
            if (const Parsed<SubProduct> saved = dataToSubProduct(result)) {
                (*link).*flag = saved.value().*flag;
            }
        }
        // The switch already moved when it was tapped, so after a refusal it has to be set back
        // from the link. Both switches are set, whichever was tapped.
        if (self) {
            m_default->setValue(link->isDefault);
            m_locked->setValue(link->isLocked);
        }
    }

    QCoro::Task<void> deleteLink()
    {
        const QPointer<LinkMoreSheet> self(this);
        YesNoDialogOptions question;
        question.title = m_link->subProductName.toUpper();
        question.note = Lang::get(u"delete_selected_sub_product"_s);
        question.yesBtnTitle = Lang::get(u"delete"_s);
        question.yesBtnTitleColor = destructiveText();
        const QString sure = co_await showYesNoDialog(question);
        if (!self || sure != u"yes"_s) {
            co_return;
        }
        const auto request = [gone = *m_link] { return gone.requestDelete(); };
        const MyResult result = co_await showLoadingWithRequest(request);
        // After a refused delete the sheet stays open and gives no answer, so the caller keeps the
        // link.
        if (self && result.status) {
            answer(u"pop"_s);
        }
    }

    std::shared_ptr<SubProduct> m_link;
    MySwitch *m_default = nullptr;
    MySwitch *m_locked = nullptr;
};

}  // namespace

// The key also makes the object names: "locked" gives "switch-locked" and "row-locked". The switch
// must not be null, as its size hint sets the width kept for it at the end of the row.
QWidget *linkFlagRow(const QString &titleKey, MySwitch *toggle, QMargins margin)
{
    toggle->setObjectName(u"switch-"_s + titleKey);
    toggle->setAccessibleName(Lang::get(titleKey));
    auto *row = new DefaultTile({.leadingType = LeadingType::none,
                                 .title = Lang::get(titleKey),
                                 .trailing = toggle,
                                 .trailingWidth = qreal(toggle->sizeHint().width()),
                                 .borderRadius = {8, 8, 8, 8},
                                 .margin = margin});
    row->setObjectName(u"row-"_s + titleKey);
    return row;
}

// A null answer means the link was not deleted; changed flags are not reported, as they are in the
// shared link already.
QCoro::Task<std::optional<QString>> subProductDetailMoreModal(std::shared_ptr<SubProduct> link)
{
    auto *sheet = new LinkMoreSheet(std::move(link));
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    if (answer.isNull()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}
