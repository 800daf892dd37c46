#pragma once
// The date-range header of the stock lists: a box with the start date, an arrow and the end
// date (year-month-day without leading zeros; an absent date shows nothing). A tap on the box
// runs the caller's range choice.

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class MyText;

class IDateRangeSliver : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 95;

    IDateRangeSliver(std::optional<QDate> start, std::optional<QDate> end, std::function<void()> onTap,
                     QWidget *parent = nullptr);

    void setRange(std::optional<QDate> start, std::optional<QDate> end);
    // 2024-5-1; empty for none.
    static QString dateText(const std::optional<QDate> &date);

    MyText *startText() const { return m_start; }
    MyText *endText() const { return m_end; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    MyText *m_start;
    MyText *m_end;
};
