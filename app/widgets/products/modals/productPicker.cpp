/*
 * Joins a pick sheet to a ProductPicker, which builds the rows from the offered products, the
 * search, the filter and the chosen list. Each change goes through the picker, which then rebuilds
 * the rows in show(). The order is fixed when the picker is built, so a tapped row changes its
 * mark but not its place. Taps write to the caller's list at once; the answer only tells whether
 * the choice was confirmed.
 */
#include "widgets/products/modals/productPicker.h"

#include "core/detached.h"
#include "widgets/common/catalogue/cataloguePickSheet.h"

#include <QPointer>

#include <memory>

namespace {

// Pictures keep a margin inside their row.
constexpr qreal picturePadding = 24;

QCoro::Task<void> askFilter(std::shared_ptr<ProductPicker> picker, CataloguePickSheet *sheet)
{
    // The sheet can be deleted while the filter sheet is awaited, and the guard then turns null.
    // The picker is kept alive by the shared pointer parameter.
    const QPointer<CataloguePickSheet> alive(sheet);
    const GroupCategoryChoice current = picker->filter();
    const QList<Product> offered = picker->offeredRecords();
    const std::optional<GroupCategoryChoice> chosen =
        co_await showGroupCategoryFilterModal(sheet, current.category, current.group, offered);
    // A dismissed filter sheet leaves the earlier filter in force.
    if (!alive || !chosen) {
        co_return;
    }
    picker->setFilter(*chosen);
    sheet->setFilterCount(picker->filterCount());
}

}  // namespace

// Keeps a reference to the caller's list but its own sorted copy of the offer, ordered by what is
// chosen at opening. The first rows are ready before the model is given to the sheet.
ProductPicker::ProductPicker(ProductHandles &chosen, const ProductPickerSetup &setup,
                             CatalogueRowsModel<ProductPickRow> *model)
    : m_chosen(chosen),
      m_offered(productPick::sortedForPicking(setup.offered, chosen)),
      m_many(setup.many),
      m_pictures(setup.pictures),
      m_model(model)
{
    show();
}

void ProductPicker::setSearch(const QString &text)
{
    // An unchanged text would give the same rows, so the rebuild is skipped.
    if (text != m_search) {
        m_search = text;
        show();
    }
}

void ProductPicker::setFilter(const GroupCategoryChoice &filter)
{
    m_filter = filter;
    show();
}

int ProductPicker::filterCount() const
{
    // Each optional that is set adds one: a group without a category gives 1.
    return int(m_filter.group.has_value()) + int(m_filter.category.has_value());
}

void ProductPicker::tap(int row)
{
    // The row counts the rows shown, not m_offered, which also holds products hidden by search or
    // filter. So the product is taken from the model, and the rows are rebuilt only after the list
    // has changed.
    productPick::tap(m_chosen, m_model->record(row).product, m_many);
    show();
}

// Copies the whole offer, without regard to search or filter, so the filter sheet is not limited
// to the rows now shown.
QList<Product> ProductPicker::offeredRecords() const
{
    QList<Product> records;
    for (const std::shared_ptr<Product> &product : m_offered) {
        records.append(*product);
    }
    return records;
}

void ProductPicker::show()
{
    QList<ProductPickRow> rows;
    for (const std::shared_ptr<Product> &product : m_offered) {
        // Groups and categories are matched by name.
        const bool inGroup = !m_filter.group || product->groupName == m_filter.group;
        // An unset filter lets every product pass; a row must meet group, category and search
        // together.
        const bool inCategory = !m_filter.category || product->categoryName == *m_filter.category;
        if (inGroup && inCategory && productPick::matchesSearch(*product, m_search)) {
            rows.append({product->id, product->name, m_pictures ? product->imageUrl.value_or(QString()) : QString(),
                         productPick::isChosen(m_chosen, product->id), product});
        }
    }
    m_model->assign(std::move(rows));
}

QCoro::Task<bool> openProductPicker(ProductHandles &chosen, ProductPickerSetup setup)
{
    // The picture side follows the row height: 88 gives 64, and the default 64 gives 40.
    const qreal picture = setup.rowHeight - picturePadding;
    auto *sheet = new CataloguePickSheet(setup.title, {.search = true,
                                                     .filter = setup.filter,
                                                     .look = {.numbered = false,
                                                              .checkBox = setup.many && setup.checkBoxes,
                                                              .picture = picture,
                                                              .pictureBox = setup.pictures},
                                                     .rowHeight = setup.rowHeight});
    auto *model = new CatalogueRowsModel<ProductPickRow>(sheet);
    // The handlers below share ownership of the picker, so it is there for as long as they can
    // run.
    auto picker = std::make_shared<ProductPicker>(chosen, setup, model);
    sheet->setModel(model);
    QObject::connect(sheet, &CataloguePickSheet::searchChanged, sheet,
                     [picker](const QString &text) { picker->setSearch(text); });
    QObject::connect(sheet, &CataloguePickSheet::rowTapped, sheet, [picker](int row) { picker->tap(row); });
    // The slot cannot await, so the filter sheet runs as a detached task, tied to this sheet.
    QObject::connect(sheet, &CataloguePickSheet::filterTapped, sheet,
                     [picker, sheet] { detached(askFilter(picker, sheet), sheet); });
    QObject::connect(sheet, &CataloguePickSheet::chooseTapped, sheet, [sheet] { sheet->answer(true); });
    // Sized by every offered product, whatever the search shows.
    const int offered = int(setup.offered.size());
    const std::function<int()> rows = [offered] { return offered; };
    const QVariant answer = co_await CataloguePickSheet::open(sheet, rows);
    co_return answer.isValid();
}
