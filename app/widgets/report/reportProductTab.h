#pragma once
// The report's product tab: what each product sold, per day, month or year, under period
// headers with the newest period first, narrowed by the search field as the user types. Long
// lists show 50 entries at a time, 50 more each time the page nears its end.

#include "components/lists/reportProductsModel.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class CardListView;
class MyText;
class QAbstractScrollArea;

class ReportProductTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int pageSize = 50;
    static constexpr int loadMoreWithin = 200;  // from the end of the scroll
    static constexpr int headerHeight = 40;
    static constexpr int rowHeight = 76;
    static constexpr int moreRowHeight = 32;

    explicit ReportProductTab(QWidget *parent = nullptr);

    // Scrolling `area` near its end shows the next entries.
    void follow(QAbstractScrollArea *area);

    // A load starts from nothing, with the search text it reads now.
    void startLoad(const QString &search);
    // The load's answer in `grouping`; none when it failed.
    void showReport(const std::optional<ReportProduct> &report, int grouping);
    // The answer's rows as productDisplay::prepare made them.
    void showRows(std::shared_ptr<const productDisplay::Rows> rows);
    // Each keystroke: the list is picked again and shown from its top.
    void setSearchText(const QString &text);
    // Up to 50 entries more.
    void loadMoreProducts();

    bool isLoading() const { return m_answer == Answer::awaited; }
    const QList<productDisplay::Entry> &entries() const { return m_entries; }
    int shownCount() const { return int(m_model->rowCount()); }
    ReportProductsModel *model() const { return m_model; }
    CardListView *view() const { return m_view; }
    QWidget *moreRow() const { return m_more; }
    // The page's message; hidden while the list or nothing shows.
    MyText *messageText() const { return m_message; }

private:
    void pickEntries();
    void showState();
    void scrolled();
    void retranslate();

    std::shared_ptr<const productDisplay::Rows> m_rows;
    // Where the last load stands: its answer awaited, come, or failed.
    enum class Answer { awaited, came, failed };
    Answer m_answer = Answer::awaited;
    QList<productDisplay::Entry> m_entries;
    QString m_searchText;
    bool m_appending = false;  // the next entries go in: the scroll this moves asks for none
    QAbstractScrollArea *m_area = nullptr;

    ReportProductsModel *m_model = nullptr;
    CardListView *m_view = nullptr;
    QWidget *m_more = nullptr;
    MyText *m_message = nullptr;
};
