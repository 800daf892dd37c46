#pragma once
// What the inventory's administration screens share: a main-app list beside the inventory's
// own, linked by a key (a branch's or product's code, a person's phone), shown on two pages
// under a title row (the registered records, then the unregistered ones with their count),
// with a bottom button that registers the records ticked on the second page.

#include <QList>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <optional>

class MyTabBar;
class NextButton;
class QStackedWidget;
class QVBoxLayout;

namespace pageController {

// Shown instead of a list that needs the main-app business when its id is not known: nothing
// is asked for then.
QString noMainBusiness();

// The records of `main` whose key no record of `known` has, in the order of `main`. Keys are
// compared as they stand (an absent key equals an absent key, an empty one an empty one).
template <typename Main, typename Known, typename MainKey, typename KnownKey>
QList<Main> unregistered(const QList<Main> &main, const QList<Known> &known, MainKey mainKey, KnownKey knownKey)
{
    QList<Main> fresh;
    for (const Main &record : main) {
        const auto key = mainKey(record);
        const bool found = std::any_of(known.cbegin(), known.cend(),
                                       [&](const Known &other) { return knownKey(other) == key; });
        if (!found) {
            fresh.append(record);
        }
    }
    return fresh;
}

// Takes the record with the same id out of `selection`, or appends it when none is there.
template <typename Record, typename IdOf>
void toggle(QList<Record> &selection, const Record &record, IdOf idOf)
{
    const qsizetype before = selection.size();
    selection.removeIf([&](const Record &picked) { return idOf(picked) == idOf(record); });
    if (selection.size() == before) {
        selection.append(record);
    }
}

// After a reload: a record of `selection` that is no longer among the unregistered (`fresh`)
// was registered meanwhile, and leaves the selection.
template <typename Record, typename IdOf>
void keepUnregistered(QList<Record> &selection, const QList<Record> &fresh, IdOf idOf)
{
    selection.removeIf([&](const Record &picked) {
        return std::none_of(fresh.cbegin(), fresh.cend(), [&](const Record &record) { return idOf(record) == idOf(picked); });
    });
}

}  // namespace pageController

// The title row over two pages, which follow a tap on a title; the second title carries the
// count of unregistered records. Below the pages, the screen's bottom button when it has one.
class TwoPages : public QWidget {
    Q_OBJECT
public:
    // `wideMargin`: the pages' side margin on a screen at least 350 wide (4 below).
    TwoPages(const QString &first, const QString &second, QWidget *firstPage, QWidget *secondPage,
             int wideMargin, QWidget *parent = nullptr);

    int current() const { return m_current; }
    void setCurrent(int page);
    int badge() const { return m_badge; }
    void setBadge(int count);
    // The second title with its count, as shown.
    QString secondTitle() const;
    MyTabBar *titleRow() const { return m_titles; }
    QStackedWidget *pages() const { return m_pages; }
    // Puts `button` under the pages (taken over), with the screen's margins.
    void setBottom(NextButton *button);
    // Shows or hides the bottom button with its margins.
    void setBottomShown(bool shown);
    // The space between the title row and the pages (a search field).
    void setHeader(QWidget *header);

Q_SIGNALS:
    void currentChanged(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildTitles();

    QString m_first;
    QString m_second;
    int m_current = 0;
    int m_badge = 0;
    int m_wideMargin;
    QVBoxLayout *m_column;
    MyTabBar *m_titles = nullptr;
    QWidget *m_bottom = nullptr;
    QStackedWidget *m_pages;
};
