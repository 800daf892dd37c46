#include "widgets/products/modals/productBranchesModal.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/tiles/defaultTile.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "models/branchProduct.h"
#include "providers/dataProvider.h"
#include "widgets/products/modals/branchProductSettingsModal.h"
#include "widgets/restaurant/restaurantOpeners.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int branchesHeaderHeight = 76;
constexpr int branchRowHeight = 64;
constexpr int branchesCreateHeight = 88;
constexpr qreal branchesSizeCap = 0.95;

// The rows of the product's branches; a failure was shown by the overlay.
QCoro::Task<std::optional<QList<BranchProduct>>> loadBranchRows(QString productId)
{
    const auto request = [productId] { return BranchProduct::requestProductBranches(productId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!result.status) {
        co_return std::nullopt;
    }
    Parsed<QList<BranchProduct>> rows = dataToBranchProducts(result);
    if (!rows) {
        co_return std::nullopt;
    }
    co_return std::move(rows).value();
}

class ProductBranchesSheet : public ListSheet {
public:
    ProductBranchesSheet(QString productId, QString masterId, QList<BranchProduct> rows)
        : ListSheet(new ModalAppBar(Lang::get(u"branches"_s).toUpper()), branchesHeaderHeight),
          m_productId(std::move(productId)), m_masterId(std::move(masterId)), m_rows(std::move(rows)),
          m_createArea(m_rows.isEmpty() ? branchesCreateHeight : 0)
    {
        setObjectName(u"productBranchesModal"_s);
        if (m_createArea > 0) {
            auto *create = new NextButton([this] { detached(createBranch(), this); },
                                          Lang::get(u"create_branch"_s).toUpper(),
                                          {.leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
            create->setObjectName(u"createBranch"_s);
            m_createButton = create;
        }
        showRows();
        setSizeRule([this] { return std::optional(sheetSize()); });
    }

    SheetSize sheetSize() const
    {
        return listSheetSize(branchRowHeight, int(m_rows.size()), branchesHeaderHeight + m_createArea, utils::safeAreaHeight(),
                             branchesSizeCap);
    }

    const QList<BranchProduct> &branchRows() const { return m_rows; }

private:
    void showRows()
    {
        while (QLayoutItem *item = rows()->takeAt(0)) {
            if (item->widget() != m_createButton) {
                delete item->widget();
            }
            delete item;
        }
        for (int index = 0; index < m_rows.size(); ++index) {
            const BranchProduct &row = m_rows.at(index);
            QColor mark = Theme::colors().outline;
            if (!row.matched) {
                mark.setAlphaF(0.08f);
            }
            auto *tile = new DefaultTile({.leadingType = LeadingType::none,
                                          .title = row.branchName,
                                          .trailingIcon = row.matched ? Icons::tickCircle : Icons::plus,
                                          .onTap = [this, index] { detached(tapRow(index), this); },
                                          .showTrailingIcon = true,
                                          .trailingIconColor = mark});
            tile->setObjectName(row.matched ? u"branchRowMatched"_s : u"branchRow"_s);
            tile->setAccessibleDescription(row.matched ? u"matched"_s : QString());
            rows()->addWidget(tile);
        }
        if (m_createButton) {
            rows()->addWidget(m_createButton);
        }
        updateSize();
        refit(this);
    }

    QCoro::Task<void> tapRow(int index)
    {
        const QPointer<ProductBranchesSheet> self(this);
        if (index >= m_rows.size()) {
            co_return;
        }
        if (m_rows.at(index).matched) {
            // The settings sheet edits its own copy; the row takes what it changed.
            auto edited = std::make_shared<BranchProduct>(m_rows.at(index));
            edited->productId = m_productId;
            const std::optional<QString> answer = co_await branchProductSettingsModal(*edited);
            if (!self || index >= m_rows.size()) {
                co_return;
            }
            m_rows[index] = *edited;
            if (answer == u"removed"_s) {
                m_rows[index].matched = false;
            }
            showRows();
            co_return;
        }
        YesNoDialogOptions question;
        question.title = m_rows.at(index).branchName;
        question.note = Lang::get(u"add_product_from_branch"_s);
        question.yesBtnTitle = Lang::get(u"add"_s);
        question.yesBtnTitleColor = Theme::colors().outline;
        const QString sure = co_await showYesNoDialog(question);
        if (!self || sure != u"yes"_s || index >= m_rows.size()) {
            co_return;
        }
        BranchProduct sent = m_rows.at(index);
        sent.productId = m_productId;
        const auto request = [sent] { return sent.requestCreate(); };
        const MyResult result = co_await showLoadingWithRequest(request);
        if (!self || !result.status || index >= m_rows.size()) {
            co_return;
        }
        BranchProduct &row = m_rows[index];
        row.productId = m_productId;
        row.matched = true;
        if (const Parsed<BranchProduct> added = dataToBranchProduct(result); added && !result.data.isNull()) {
            row.matched = added.value().matched;
            row.productId = added.value().productId;
            row.isActive = added.value().isActive;
            row.price = added.value().price;
        }
        showRows();
    }

    QCoro::Task<void> createBranch()
    {
        const QPointer<ProductBranchesSheet> self(this);
        Navigator *navigator = Navigator::root();
        if (!navigator) {
            co_return;
        }
        const QVariant answer =
            co_await navigator->push(makeBranchPage(QString(), m_masterId, true, DataProvider::required()));
        if (!self || answer.isNull()) {
            co_return;
        }
        // A failed reload keeps the rows.
        const std::optional<QList<BranchProduct>> rows = co_await loadBranchRows(m_productId);
        if (self && rows) {
            m_rows = *rows;
            showRows();
        }
    }

    QString m_productId;
    QString m_masterId;
    QList<BranchProduct> m_rows;
    int m_createArea;
    QWidget *m_createButton = nullptr;
};

}  // namespace

QCoro::Task<void> productBranchesModal(QString productId, QString masterId)
{
    const std::optional<QList<BranchProduct>> rows = co_await loadBranchRows(productId);
    if (!rows) {
        co_return;
    }
    auto *sheet = new ProductBranchesSheet(std::move(productId), std::move(masterId), *rows);
    const SheetSize size = sheet->sheetSize();
    co_await ListSheet::open(sheet, size);
}
