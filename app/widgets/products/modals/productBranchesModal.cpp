/*
 * Shows a product's branches and sends the changes made there. The rows are loaded before the
 * sheet exists; the sheet then keeps them in m_rows and copies what the tiles need into the row
 * model m_shown. Changes go to m_rows first and then through showRows, which brings tiles and
 * sheet size in line. The coroutines hold a QPointer to the sheet and test it after each wait,
 * because the sheet can close meanwhile. A branch is found again by its id after a wait, since a
 * reload replaces the whole list and old positions no longer count.
 */
#include "widgets/products/modals/productBranchesModal.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/lists/followRows.h"
#include "components/lists/tileRowsModel.h"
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
#include "widgets/products/modals/branchProductSettingsModal.h"
#include "widgets/products/productsOpeners.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int branchesHeaderHeight = 76;
constexpr int branchRowHeight = 64;
constexpr int branchesCreateHeight = 88;
constexpr qreal branchesSizeCap = 0.95;

// The page factory lives in a function-local static, which is built on first use, so registering
// it does not depend on the order of static initialization. It is empty until
// registerBranchCreatePage runs, and createBranch tests for that.
std::function<QWidget *(QString masterId)> &branchCreatePage()
{
    static std::function<QWidget *(QString masterId)> make;
    return make;
}

// The rows of the product's branches; a failure was shown by the overlay, when it shows.
QCoro::Task<std::optional<QList<BranchProduct>>> loadBranchRows(QString productId, LoadingRequestOptions options)
{
    const auto request = [productId] { return BranchProduct::requestProductBranches(productId); };
    const MyResult result = co_await showLoadingWithRequest(request, options);
    // A failed request and an answer that cannot be parsed both end as nullopt. An empty list is a
    // success: it means there are no branches, and the sheet opens with the create button.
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
          m_createArea(m_rows.isEmpty() ? branchesCreateHeight : 0), m_shown(new TileRowsModel(this))
    {
        setObjectName(u"productBranchesModal"_s);
        // The model is filled from m_rows, and makeTile is later given the model's record, so a
        // tile shows what the model held when it was made.
        m_shown->assign(tileRows());
        lists::followRowsInColumn(m_shown, ListSheet::rows(), this,
                                  [this](int row) { return makeTile(m_shown->record(row)); });
        // The button exists only when the sheet was opened without branches. m_createArea keeps
        // its height in the size for as long as the sheet lives, also after a reload brings rows.
        if (m_createArea > 0) {
            auto *create = new NextButton([this] { detached(createBranch(), this); },
                                          Lang::get(u"create_branch"_s).toUpper(),
                                          {.leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
            create->setObjectName(u"createBranch"_s);
            ListSheet::rows()->addWidget(create);
        }
        updateSize();
        refit(this);
        // The rule is a function and not a fixed size, because the row count and the safe area can
        // both change while the sheet is open.
        setSizeRule([this] { return std::optional(sheetSize()); });
    }

    SheetSize sheetSize() const
    {
        // The button's space is counted as header and not as a row. Opened without branches this
        // passes 0 rows and a header of 76 + 88 = 164; opened with three branches it passes 3 rows
        // of 64 and a header of 76.
        return listSheetSize(branchRowHeight, int(m_rows.size()), branchesHeaderHeight + m_createArea, utils::safeAreaHeight(),
                             branchesSizeCap);
    }

    const QList<BranchProduct> &branchRows() const { return m_rows; }

private:
    QList<TileRow> tileRows() const
    {
        QList<TileRow> shown;
        for (const BranchProduct &row : m_rows) {
            // The branch id is the key, so a row keeps its identity when a reload moves it. Price
            // and active state are not part of the record, so a change in those alone leaves the
            // tile's record equal.
            shown.append({.key = row.branchId, .title = row.branchName, .marked = row.matched});
        }
        return shown;
    }

    QWidget *makeTile(const TileRow &row)
    {
        // A branch that has the product gets the tick in the full outline colour; the plus of the
        // others is the same colour at 8 percent opacity.
        QColor mark = Theme::colors().outline;
        if (!row.marked) {
            mark.setAlphaF(0.08f);
        }
        // The tap captures the branch id and not the row number, which could point at another
        // branch after a reload.
        auto *tile = new DefaultTile({.leadingType = LeadingType::none,
                                      .title = row.title,
                                      .trailingIcon = row.marked ? Icons::tickCircle : Icons::plus,
                                      .onTap = [this, branchId = row.key] { detached(tapRow(branchId), this); },
                                      .showTrailingIcon = true,
                                      .trailingIconColor = mark});
        tile->setObjectName(row.marked ? u"branchRowMatched"_s : u"branchRow"_s);
        tile->setAccessibleDescription(row.marked ? u"matched"_s : QString());
        return tile;
    }

    // The row of that branch now; -1 once it is gone.
    qsizetype indexOf(const QString &branchId) const
    {
        for (qsizetype index = 0; index < m_rows.size(); ++index) {
            if (m_rows.at(index).branchId == branchId) {
                return index;
            }
        }
        return -1;
    }

    // Only the rows that changed are made anew.
    void showRows()
    {
        m_shown->assign(tileRows());
        updateSize();
        refit(this);
    }

    // Takes the id by value, so it outlives the tile that was tapped: showRows can replace that
    // tile while this coroutine is still running.
    QCoro::Task<void> tapRow(QString branchId)
    {
        const QPointer<ProductBranchesSheet> self(this);
        qsizetype index = indexOf(branchId);
        if (index < 0) {
            co_return;
        }
        if (m_rows.at(index).matched) {
            // The settings sheet edits its own copy; the row takes what it changed.
            auto edited = std::make_shared<BranchProduct>(m_rows.at(index));
            edited->productId = m_productId;
            const std::optional<QString> answer = co_await branchProductSettingsModal(*edited);
            // The sheet is tested first, because indexOf reads its members. The index is then
            // looked up anew, as the rows may have been replaced while the settings were open.
            if (!self || (index = indexOf(branchId)) < 0) {
                co_return;
            }
            // The edited copy is taken back whatever the answer was, so edits also stay when the
            // settings are simply closed. With "removed" the branch keeps its row but turns
            // unmatched, and the next tap asks to add the product again.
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
        if (!self || sure != u"yes"_s || (index = indexOf(branchId)) < 0) {
            co_return;
        }
        // The request works on its own copy, so replacing m_rows while it runs cannot change what
        // is sent.
        BranchProduct sent = m_rows.at(index);
        sent.productId = m_productId;
        const auto request = [sent] { return sent.requestCreate(); };
        const MyResult result = co_await showLoadingWithRequest(request);
        if (self && result.mayHaveLanded) {
            // Under the message, the row shows whether the branch took the product.
            const LoadingRequestOptions quiet{.showLoading = false};
            co_await reloadRows(quiet);
        }
        // This test comes after the quiet reload, which is a further wait. When the add failed,
        // the method stops here and the rows stay as the reload left them.
        if (!self || !result.status || (index = indexOf(branchId)) < 0) {
            co_return;
        }
        BranchProduct &row = m_rows[index];
        row.productId = m_productId;
        row.matched = true;
        // The row was set to matched as the fallback for an answer without usable data. When the
        // answer holds a record its four values win, so a returned matched of false turns the row
        // back; the branch's id and name are kept in either case.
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
        // Without a root navigator or a registered page the button does nothing.
        if (!navigator || !branchCreatePage()) {
            co_return;
        }
        const QVariant answer = co_await navigator->push(branchCreatePage()(m_masterId));
        // A null answer means the page closed with nothing to report, so the rows are not
        // requested again.
        if (self && !answer.isNull()) {
            const LoadingRequestOptions shown;
            co_await reloadRows(shown);
        }
    }

    // A failed reload keeps the rows.
    QCoro::Task<void> reloadRows(LoadingRequestOptions options)
    {
        const QPointer<ProductBranchesSheet> self(this);
        const std::optional<QList<BranchProduct>> rows = co_await loadBranchRows(m_productId, options);
        if (self && rows) {
            // The whole list is replaced, so an index taken before this call must not be used
            // after it.
            m_rows = *rows;
            showRows();
        }
    }

    QString m_productId;
    QString m_masterId;
    QList<BranchProduct> m_rows;
    // Declared after m_rows on purpose: members are initialized in declaration order, and this
    // one's initializer asks whether m_rows is empty.
    int m_createArea;
    TileRowsModel *m_shown;
};

}  // namespace

void registerBranchCreatePage(std::function<QWidget *(QString masterId)> make)
{
    // A later registration replaces the earlier one and counts from the next press of the button.
    branchCreatePage() = std::move(make);
}

QCoro::Task<void> productBranchesModal(QString productId, QString masterId)
{
    const LoadingRequestOptions shown;
    const std::optional<QList<BranchProduct>> rows = co_await loadBranchRows(productId, shown);
    if (!rows) {
        co_return;
    }
    // The load above was given a copy of the product id, which is why the id can be moved into the
    // sheet here.
    auto *sheet = new ProductBranchesSheet(std::move(productId), std::move(masterId), *rows);
    const SheetSize size = sheet->sheetSize();
    co_await ListSheet::open(sheet, size);
}
