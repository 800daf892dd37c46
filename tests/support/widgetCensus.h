#pragma once
// Counts the widgets made in a window while the census runs, by class: a widget that comes into
// the window's tree (made with a parent there, or put there) and is still there at the count. A
// screen that rebuilds its rows shows up here as new rows, and one that updates them in place
// shows nothing.
//
//     WidgetCensus census(window);
//     QVERIFY(kelmtest::tap(plus));
//     QCOMPARE(census.made(), QStringList{});  // nothing rebuilt

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace kelmtest {

class WidgetCensus : public QObject {
public:
    explicit WidgetCensus(QWidget *window);
    ~WidgetCensus() override;

    // The classes of the widgets made so far and still in the window (one entry per widget),
    // sorted.
    QStringList made() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    // Their classes are read at the count: while a widget is being made it is only a QWidget.
    QList<QPointer<QWidget>> m_made;
};

}  // namespace kelmtest
