#pragma once
// The products a kitchen device prepares: every product of the branch with a check mark for
// those of the device's kitchen section, filtered by group and category chips and by name. A
// row switches one product at a time; two buttons match all of them or none.

#include "widgets/restaurant/device/checkList.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>

class Button;
class MenuCategoriesModel;
class MenuCategory;
class PageAppBar;
class QHBoxLayout;
class ScreenState;
class SearchAppBar;

namespace sectionProductFilters {

// The chip that shows everything, and the one of products without a group or category.
QString all();
QString none();
// The group names in order of first appearance (a blank one as none()), all() last.
QStringList groups(const QList<SectionProduct> &products);
// The category names of the group's products (a blank one as none()) with all(), sorted.
QStringList categories(const QList<SectionProduct> &products, const QString &group);
// `search` in lower case.
bool shows(const SectionProduct &product, const QString &group, const QString &category, const QString &search);

}  // namespace sectionProductFilters

class SectionProducts : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 56;

    // The chef role's section of the shared device.
    explicit SectionProducts(CheckListSource<SectionProduct> source, QWidget *parent = nullptr);

    CheckListView *list() const { return m_list; }
    SearchAppBar *search() const { return m_search; }
    Button *addAll() const { return m_addAll; }
    Button *removeAll() const { return m_removeAll; }
    QList<MenuCategory *> groupChips() const { return m_groupChips; }
    QList<MenuCategory *> categoryChips() const { return m_categoryChips; }
    const QString &group() const { return m_group; }
    const QString &category() const { return m_category; }

    // A chip's tap: another group starts again at every category.
    void setGroup(const QString &group);
    void setCategory(const QString &category);

private:
    void setSearch(const QString &text);
    void showChips();
    void showProducts();
    void retranslate();
    QString sectionId() const;
    QCoro::Task<void> matchAll(bool isAdd);

    CheckListSource<SectionProduct> m_source;
    QString m_group;
    QString m_category;
    QString m_searchText;
    PageAppBar *m_bar = nullptr;
    Button *m_addAll = nullptr;
    Button *m_removeAll = nullptr;
    QWidget *m_groupBar = nullptr;
    QWidget *m_categoryBar = nullptr;
    QHBoxLayout *m_groupRow = nullptr;
    QHBoxLayout *m_categoryRow = nullptr;
    // The chips follow their lists: a tap redraws the two chips whose selection changed.
    MenuCategoriesModel *m_groups = nullptr;
    MenuCategoriesModel *m_categories = nullptr;
    QList<MenuCategory *> m_groupChips;
    QList<MenuCategory *> m_categoryChips;
    SearchAppBar *m_search = nullptr;
    CheckListView *m_list = nullptr;
    ScreenState *m_state = nullptr;
};
