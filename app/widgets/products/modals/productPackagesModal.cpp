/*
 * Lists the catalogue's container products as rows with one choice and answers the id of the
 * marked one. The handlers share one PackageChoice; a tap, the clear button and a change of the
 * provider's products each lead to a redraw from it. A tapped id reaches the caller only through
 * the answer, while the clear button also writes to the product itself.
 */
#include "widgets/products/modals/productPackagesModal.h"

#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/common/catalogue/cataloguePickSheet.h"
#include "widgets/products/modals/productPickRows.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal packageRowHeight = 64;

struct PackageChoice {
    Product *product;
    // None until a row is tapped or after the clear button: the product's own then marks.
    std::optional<QString> chosenId;

    // The choice on the sheet goes before the product's own container; empty text means that no
    // row is marked.
    QString marked() const { return chosenId ? *chosenId : product->packageId.value_or(QString()); }
};

// Filters the provider's products anew on each call, so rows and row count follow the catalogue as
// it is at that moment.
ProductHandles containers()
{
    ProductHandles found;
    for (const std::shared_ptr<Product> &product : DataProvider::required().products()) {
        if (product->isPackage) {
            found.append(product);
        }
    }
    return found;
}

void showContainers(CatalogueRowsModel<ProductPickRow> &model, const PackageChoice &choice)
{
    QList<ProductPickRow> rows;
    const QString marked = choice.marked();
    for (const std::shared_ptr<Product> &product : containers()) {
        // Without the check for an empty mark, a product with an empty id would show as chosen
        // when nothing is.
        rows.append({product->id, product->name, QString(), !marked.isEmpty() && product->id == marked, product});
    }
    model.assign(std::move(rows));
}

}  // namespace

QCoro::Task<std::optional<QString>> productPackagesModal(Product &product)
{
    // Starts from the product's own container id, so pressing choose without a tap answers the
    // container it already has.
    auto choice = std::make_shared<PackageChoice>(PackageChoice{&product, product.packageId});
    auto *clear = new MyIconButton({.icon = Icons::clear, .name = Lang::get(u"clear"_s)});
    auto *sheet = new CataloguePickSheet(Lang::get(u"container_settings"_s), {.trailing = clear, .rowHeight = packageRowHeight});
    auto *model = new CatalogueRowsModel<ProductPickRow>(sheet);
    sheet->setModel(model);
    const auto redraw = [model, choice] { showContainers(*model, *choice); };
    screen::bind(sheet, &DataProvider::required(), &DataProvider::productsChanged, redraw);
    // Both values must be emptied: with only chosenId reset, marked() would fall back to the
    // product's packageId and mark the old container again.
    QObject::connect(clear, &MyIconButton::clicked, sheet, [choice, redraw] {
        choice->chosenId.reset();
        choice->product->packageId = QString();
        redraw();
    });
    // Another tap on the marked row keeps it chosen; only the clear button takes the mark away.
    QObject::connect(sheet, &CataloguePickSheet::rowTapped, sheet, [model, choice, redraw](int row) {
        choice->chosenId = model->record(row).id;
        redraw();
    });
    QObject::connect(sheet, &CataloguePickSheet::chooseTapped, sheet, [sheet] { sheet->answer(true); });
    const std::function<int()> rows = [] { return int(containers().size()); };
    const QVariant answer = co_await CataloguePickSheet::open(sheet, rows);
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    // After a clear with no later tap the answer is the word "clear", which the caller can tell
    // from a dismissal.
    co_return choice->chosenId ? *choice->chosenId : u"clear"_s;
}
