/*
 * Offers the actions on one stored product: opening its branches, switching it active or not, and
 * deleting it. The product is shared with the caller, so a switched state is seen there without
 * being passed back. Switching and deleting run as detached coroutines that copy the product into
 * the request and test the sheet after waiting. Only a successful delete gives the sheet an
 * answer, which productDetailMoreModal returns as text.
 */
#include "widgets/products/modals/productDetailMoreModal.h"

#include "components/buttons/button.h"
#include "components/destructiveText.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/mySwitch.h"
#include "core/detached.h"
#include "localize/lang.h"
#include "models/product.h"
#include "widgets/products/modals/productBranchesModal.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int productMoreHeaderHeight = 32;

class ProductMoreSheet : public ListSheet {
public:
    ProductMoreSheet(std::shared_ptr<Product> product, QString masterId)
        : ListSheet(new ModalAppBar(QString(), {.showTitle = false}), productMoreHeaderHeight),
          m_product(std::move(product)), m_masterId(std::move(masterId))
    {
        setObjectName(u"productDetailMoreModal"_s);
        auto *materials = new DefaultTile({.leadingType = LeadingType::icon,
                                           .icon = Icons::inventory,
                                           .title = Lang::get(u"materials"_s),
                                           .borderRadius = {8, 8, 8, 8},
                                           .onTap = [] {},
                                           .margin = QMargins(0, 0, 0, 8)});
        materials->setObjectName(u"productMaterials"_s);
        // The product's id is read when the tile is tapped, and the branch sheet takes both ids by
        // value, so it does not depend on this sheet's members afterwards.
        auto *branches = new DefaultTile(
            {.leadingType = LeadingType::icon,
             .icon = Icons::store,
             .title = Lang::get(u"related_branches"_s),
             .subTitle = Lang::get(u"related_branches_hint_1"_s) + u" "_s + Lang::get(u"related_branches_hint_2"_s),
             .borderRadius = {8, 8, 8, 8},
             .onTap = [this] { detached(productBranchesModal(m_product->id, m_masterId), this); },
             .showTrailingIcon = true,
             .margin = QMargins(0, 0, 0, 8)});
        branches->setObjectName(u"productBranches"_s);
        // Made before its tile, which needs the switch both as its trailing widget and for the
        // width to reserve.
        m_active = new MySwitch(m_product->isActive, [this](bool on) { detached(switchActive(on), this); });
        m_active->setObjectName(u"productActive"_s);
        m_active->setAccessibleName(Lang::get(u"active"_s));
        auto *active = new DefaultTile({.leadingType = LeadingType::none,
                                        .title = Lang::get(u"active"_s),
                                        .trailing = m_active,
                                        .trailingWidth = qreal(m_active->sizeHint().width()),
                                        .borderRadius = {8, 8, 8, 8},
                                        .margin = QMargins(0, 0, 0, 16)});
        auto *remove = new Button([this] { detached(deleteProduct(), this); },
                                  removalButtonOptions(Lang::get(u"delete"_s)));
        remove->setObjectName(u"productDelete"_s);
        rows()->addWidget(materials);
        rows()->addWidget(branches);
        rows()->addWidget(active);
        rows()->addWidget(remove);
    }

private:
    // Shown at once; a refusal (shown by the overlay) brings the switch and the product back.
    QCoro::Task<void> switchActive(bool on)
    {
        const QPointer<ProductMoreSheet> self(this);
        // A pointer of its own keeps the product alive after the sheet is closed. The old or the
        // saved state is therefore still written to the product then, and only the switch itself
        // is left alone.
        const std::shared_ptr<Product> product = m_product;
        const bool before = product->isActive;
        // Set before the request is built, because the request copies the product and must carry
        // the new state.
        product->isActive = on;
        const auto request = [sent = *product] { return sent.requestUpdate(u"isActive"_s); };
        const MyResult result = co_await showLoadingWithRequest(request);
        if (!result.status) {
            product->isActive = before;
        } else if (!result.data.isNull() && !result.data.isUndefined()) {
            // The stored state wins over the requested one: if true was sent and the answer says
            // false, the product and the switch go to false. An answer without data, or one that
            // cannot be parsed, leaves the requested state in place.
            if (const Parsed<Product> saved = dataToProduct(result)) {
                product->isActive = saved.value().isActive;
            }
        }
        if (self) {
            // Set after success as well as failure, so the switch ends on the product's state and
            // not on the last touch.
            m_active->setValue(product->isActive);
        }
    }

    QCoro::Task<void> deleteProduct()
    {
        const QPointer<ProductMoreSheet> self(this);
        YesNoDialogOptions question;
        question.title = m_product->name.toUpper();
        question.note = Lang::get(u"delete_selected_product"_s);
        question.yesBtnTitle = Lang::get(u"delete"_s);
        question.yesBtnTitleColor = destructiveText();
        const QString sure = co_await showYesNoDialog(question);
        // Any answer but "yes", a dismissed dialog included, leaves the product alone.
        if (!self || sure != u"yes"_s) {
            co_return;
        }
        // The copy is taken after the question, so it holds the product as it is at the moment of
        // deleting.
        const auto request = [gone = *m_product] { return gone.requestDelete(); };
        const MyResult result = co_await showLoadingWithRequest(request);
        // A failed delete gives no answer, so the sheet stays and the user can try again.
        if (self && result.status) {
            answer(u"pop"_s);
        }
    }

    // Shared with the caller; switchActive writes isActive through it.
    std::shared_ptr<Product> m_product;
    QString m_masterId;
    MySwitch *m_active = nullptr;
};

}  // namespace

QCoro::Task<std::optional<QString>> productDetailMoreModal(std::shared_ptr<Product> product, QString masterId)
{
    auto *sheet = new ProductMoreSheet(std::move(product), std::move(masterId));
    // No size is passed here, unlike for the branch sheet, which works out its own from its rows.
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // A sheet closed without an answer yields a null variant, which becomes nullopt, so the caller
    // can tell closing from deleting.
    if (answer.isNull()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}
