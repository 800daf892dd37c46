// The stand-ins of the screens not built yet: a page that names its kind, and for the owner's
// businesses the branch screens and catalogue sheets they will open.

#include "components/buttons/button.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "shell/pageFactory.h"
#include "widgets/placeholder/placeholderPage.h"
#include "widgets/products/catalogueEntries.h"
#include "widgets/restaurant/branch/modals/branchPages.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Until the restaurant page lands, its stand-in opens the owner's branch list and a new branch.
void addRestaurantEntries(QBoxLayout *layout)
{
    for (const QString &key : {u"branches"_s, u"create_branch"_s}) {
        const bool create = key == u"create_branch";
        auto *entry = new Button(
            [create] {
                if (Navigator *navigator = Navigator::root()) {
                    detached(openOwnerBranches(DataProvider::required(), create), navigator);
                }
            },
            {.title = Lang::get(key), .backgroundColor = kitColors::brand, .fontColor = QColor(Qt::white)});
        entry->setObjectName(u"btn-restaurant-"_s + key);
        layout->addWidget(entry, 0, Qt::AlignHCenter);
    }
}

// A screen not built yet names its kind.
QWidget *placeholderFor(PageKind kind)
{
    auto *page = new PlaceholderPage(pageName(kind));
    if (kind == PageKind::restaurantWidget) {
        addRestaurantEntries(static_cast<QBoxLayout *>(page->layout()));
        addCatalogueEntries(static_cast<QBoxLayout *>(page->layout()));
    }
    return page;
}

[[maybe_unused]] const bool placeholdersRegistered = [] {
    registerPlaceholder(placeholderFor);
    return true;
}();

}  // namespace
