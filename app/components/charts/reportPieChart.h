#pragma once
// The reports' pie: one section per row, coloured by its place (colour i mod 10), with a hole in
// the middle and each share written on its section; beside it a legend of the first five rows.
// The pointer over a section (hovered or pressed) makes it the touched one: pushed out, its
// share and legend entry larger. Without a positive total there is no pie, only "no data".

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

QT_FORWARD_DECLARE_CLASS(QChartView)
QT_FORWARD_DECLARE_CLASS(QPieSeries)
QT_FORWARD_DECLARE_CLASS(QPieSlice)
class MyText;
class QStackedLayout;
class QVBoxLayout;

struct PieEntry {
    QString name;
    double qty = 0;  // its absolute value is the section's size
};

// One legend line: a colour square and "name (q ш)", larger while its section is touched.
class PieLegendEntry : public QWidget {
    Q_OBJECT
public:
    PieLegendEntry(QColor color, const QString &text, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    MyText *label() const { return m_label; }
    bool isTouched() const { return m_touched; }
    void setTouched(bool touched);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    MyText *m_label = nullptr;
    bool m_touched = false;
};

class ReportPieChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int legendRows = 5;
    static constexpr int noDataHeight = 100;
    static constexpr int pieHeight = 150;

    explicit ReportPieChart(QWidget *parent = nullptr);

    // The ten section colours; section i takes colour i mod 10.
    static QColor pieColor(int index);
    // "25%": the share of `value` in `total`, rounded to a whole number.
    static QString shareText(double value, double total);

    // The rows and the total their shares are taken of; the touched section is forgotten.
    void setEntries(const QList<PieEntry> &entries, double total);
    bool hasPie() const;
    QPieSeries *series() const { return m_series; }
    QChartView *view() const { return m_view; }
    const QList<PieLegendEntry *> &legend() const { return m_legend; }
    MyText *noDataText() const { return m_noData; }

    int touchedIndex() const { return m_touched; }
    // -1 for none.
    void setTouchedIndex(int index);

Q_SIGNALS:
    void touchedIndexChanged(int index);

private:
    void styleSlice(QPieSlice *slice, int index) const;

    QStackedLayout *m_pages = nullptr;
    MyText *m_noData = nullptr;
    QWidget *m_pieRow = nullptr;
    QChartView *m_view = nullptr;
    QPieSeries *m_series = nullptr;
    QVBoxLayout *m_legendColumn = nullptr;
    QList<PieLegendEntry *> m_legend;
    int m_touched = -1;
};
