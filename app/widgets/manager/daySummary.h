#pragma once
// What the manager's two day summaries share: the page bar, the strip of days, and one day's
// list loaded in a report tab, with a footer under it. Choosing a day drops the answer for the
// day before and loads the new one: the list never shows one day under another's date.

#include "core/myResult.h"
#include "widgets/common/report/reportTab.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>

class DatePicker;
class MyText;
class PageAppBar;
class QHBoxLayout;
class QVBoxLayout;

struct DaySummaryOptions {
    QString titleKey;
    int daysAhead = 0;  // the strip's newest day after today
    int daysCount = 0;
    // The request for a day and a branch (empty: the caller's own).
    std::function<QCoro::Task<MyResult>(QDateTime, QString)> request;
    // A successful answer, shown; the reason it cannot be read, else empty.
    std::function<QString(const MyResult &)> show;
};

class DaySummary : public QWidget {
    Q_OBJECT
public:
    DaySummary(QString branchId, DaySummaryOptions options, QWidget *parent = nullptr);

    QDateTime date() const { return m_date; }
    PageAppBar *appBar() const { return m_appBar; }
    DatePicker *strip() const { return m_strip; }
    ReportTab *tab() const { return m_tab; }
    ReportList *list() const { return m_list; }
    // Above the list (the chosen categories' chips).
    QVBoxLayout *aboveList() const { return m_above; }
    MyText *footerStart() const { return m_footerStart; }
    MyText *footerEnd() const { return m_footerEnd; }

    void chooseDay(const QDateTime &day);

private:
    QString m_branchId;
    DaySummaryOptions m_options;
    QDateTime m_date;
    PageAppBar *m_appBar = nullptr;
    DatePicker *m_strip = nullptr;
    ReportTab *m_tab = nullptr;
    ReportList *m_list = nullptr;
    QVBoxLayout *m_above = nullptr;
    MyText *m_footerStart = nullptr;
    MyText *m_footerEnd = nullptr;
};
