/*
 * Shows the shared catalogue as one flat list and turns taps on it into changes. setData() writes
 * rows whose ids tell what they stand for, and tap() reads those ids back: a group goes to the
 * page's handler, a category to tapCategory(), which sends the request and then reports to the
 * handlers. The panel never alters its own ticks; they change only when the page calls setData()
 * again.
 */
#include "widgets/inventory/widgets/buildDrawerGroup.h"

#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/lists/iconRowsModel.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/theme.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int drawerRowHeight = 52;
// Groups and categories share one model, so the prefix is what tells tap() which kind of row was
// hit.
const QString groupPrefix = QStringLiteral("g:");
const QString categoryPrefix = QStringLiteral("c:");

// The pointer leads into the list passed in and is valid only until that list is changed or
// replaced; null when no group has the id.
const IGroup *groupById(const QList<IGroup> &groups, const QString &id)
{
    for (const IGroup &group : groups) {
        if (group.id() == id) {
            return &group;
        }
    }
    return nullptr;
}

}  // namespace

BuildDrawerGroup::BuildDrawerGroup(DrawerHandlers handlers, QWidget *parent)
    : QWidget(parent), m_handlers(std::move(handlers)), m_view(new IconRowsView(drawerRowHeight, false))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(4);
    auto *heading = new MyText(u"Бүлгүүд"_s, {.fontWeight = QFont::Bold, .fontSize = 20});
    auto *note = new MyText(u"Ашиглах бүлгүүд болон категориудыг сонгоно уу."_s, {.fontSize = 13});
    heading->setContentsMargins(16, 0, 16, 0);
    note->setContentsMargins(16, 0, 16, 8);
    column->addWidget(heading);
    column->addWidget(note);
    column->addWidget(m_view, 1);
    m_view->setAccessibleName(u"Бүлгүүд"_s);
    connect(m_view->cards(), &CardDelegate::tapped, this,
            [this](const QModelIndex &card) { detached(tap(card.row()), this); });
}

// Rebuilds all rows from the new data. A ticked group 7 with categories a and b gives the ids
// "g:7", "c:7:a" and "c:7:b"; unticked, it gives "g:7" alone.
void BuildDrawerGroup::setData(const QList<IGroup> &groups, const QList<IGroup> &allGroups,
                               const QHash<QString, bool> &groupChecks, const QHash<QString, bool> &categoryChecks)
{
    m_groups = groups;
    m_allGroups = allGroups;
    m_groupChecks = groupChecks;
    m_categoryChecks = categoryChecks;
    QList<IconRow> rows;
    for (const IGroup &group : m_allGroups) {
        // An id absent from the map counts as not ticked; the same holds for categories below.
        const bool ticked = m_groupChecks.value(group.id(), false);
        rows << IconRow{.id = groupPrefix + group.id(),
                        .title = group.name.value_or(QString()),
                        .leading = ticked ? Icons::tickSquare : Icons::emptySquare,
                        .leadingColor = kitColors::accent,
                        .bold = true};
        if (!ticked) {
            continue;
        }
        for (const ICategory &category : group.categories) {
            rows << IconRow{.id = categoryPrefix + group.id() + u':' + category.oid,
                            .title = category.name.value_or(QString()),
                            .bold = m_categoryChecks.value(category.oid, false),
                            .indent = 40};
        }
    }
    m_view->rowsModel()->assign(rows);
}

// Finds what a row stands for by its id and passes the tap on. A row number outside the model is
// ignored.
QCoro::Task<void> BuildDrawerGroup::tap(int row)
{
    if (row < 0 || row >= m_view->rowsModel()->rowCount()) {
        co_return;
    }
    const QString id = m_view->rowsModel()->record(row).id;
    if (id.startsWith(groupPrefix)) {
        const QString groupId = id.mid(groupPrefix.size());
        if (m_handlers.onGroupChanged) {
            // Asks for the opposite of the present tick. Nothing is stored here, so the row keeps
            // its look until the handler leads to a new setData().
            co_await m_handlers.onGroupChanged(groupId, !m_groupChecks.value(groupId, false));
        }
        co_return;
    }
    // For "c:7:a" the prefix is cut off and "7:a" splits into "7" and "a". This relies on ids
    // without a colon. value() gives an empty string for a part that is absent, so a malformed id
    // simply matches nothing.
    const QStringList parts = id.mid(categoryPrefix.size()).split(u':');
    const IGroup *shared = groupById(m_allGroups, parts.value(0));
    if (!shared) {
        co_return;
    }
    for (const ICategory &category : shared->categories) {
        if (category.oid == parts.value(1)) {
            // The return right after the wait matters: the handlers may call setData(), which
            // replaces m_allGroups and leaves `shared` and the loop's references dangling.
            // tapCategory() takes its arguments by value for the same reason.
            co_await tapCategory(shared->id(), category);
            co_return;
        }
    }
}

QCoro::Task<void> BuildDrawerGroup::tapCategory(QString groupId, ICategory category)
{
    // The panel can be destroyed while the request runs, so this is checked before any member is
    // touched again.
    const QPointer<BuildDrawerGroup> self(this);
    // The business's group of the same id holds the links; without it nothing is sent.
    const IGroup *own = groupById(m_groups, groupId);
    if (!own) {
        co_return;
    }
    // Read once before the wait; the state reported afterwards is the opposite of this one even if
    // setData() has changed the map meanwhile.
    const bool inUse = m_categoryChecks.value(category.oid, false);
    std::function<QCoro::Task<MyResult>()> request;
    if (inUse) {
        QString link;
        // Removal goes by the id of the link, masterCategoryId, which is taken from the business's
        // own copy of the category. Without a link there is nothing to delete, and no request is
        // sent.
        for (const ICategory &used : own->categories) {
            if (used.oid == category.oid) {
                link = used.masterCategoryId.value_or(QString());
            }
        }
        if (link.isEmpty()) {
            co_return;
        }
        request = [link] { return ICategory::deleteCategoryFromMaster(link); };
    } else {
        const QString groupLink = own->masterGroupId.value_or(QString());
        const QList<ICategory> taken{category};
        // Both requests capture copies, so they depend neither on the panel nor on `own`, which
        // points into m_groups.
        request = [groupLink, taken] { return ICategory::addCategoryToMaster(groupLink, taken); };
    }
    const MyResult result = co_await showLoadingWithRequest(request);
    // On failure no handler is called and the ticks stay as they were.
    if (!self || !result.status) {
        co_return;
    }
    // A local copy, since a handler may lead to the panel's destruction and the second one is
    // still needed after the first, and during its own wait.
    const DrawerHandlers handlers = m_handlers;
    if (handlers.onCategoryChanged) {
        handlers.onCategoryChanged(category.oid, !inUse);
    }
    if (handlers.onGroupRefresh) {
        co_await handlers.onGroupRefresh(groupId);
    }
}

void BuildDrawerGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::colors().background);
}
