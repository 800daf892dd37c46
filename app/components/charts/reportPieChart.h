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

// One section as a tab worked it out: its size, the share written on it, its colour and its
// legend text.
struct PieSection {
    double value = 0;
    QString label{};   // empty: nothing written on it
    QColor color{};
    QString legend{};  // empty: its legend place stays blank
    QColor legendColor{};  // invalid: the section's colour
};

// The measures of one tab's pie (the dashboard's by default).
struct PieLook {
    int height = 150;
    qreal radius = 55;
    qreal touchedRadius = 65;
    qreal hole = 30;
    int labelSize = 10;
    int touchedLabelSize = 14;
    int legendRows = 5;  // the first sections get a legend entry
    int pieStretch = 3;  // the pie's and the legend's shares of the width
    int legendStretch = 2;
    int gap = 12;
    qreal touchedBorder = 1.5;  // around the touched legend square
};

// One legend line: a colour square and "name (q ш)", larger while its section is touched.
class PieLegendEntry : public QWidget {
    Q_OBJECT
public:
    PieLegendEntry(QColor color, const QString &text, qreal touchedBorder = 1.5, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    MyText *label() const { return m_label; }
    bool isTouched() const { return m_touched; }
    void setTouched(bool touched);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    MyText *m_label = nullptr;
    qreal m_touchedBorder = 1.5;
    bool m_touched = false;
};

class ReportPieChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int legendRows = 5;
    static constexpr int noDataHeight = 100;

    explicit ReportPieChart(const PieLook &look = {}, QWidget *parent = nullptr);

    // The ten section colours; section i takes colour i mod 10.
    static QColor pieColor(int index);
    // "25%": the share of `value` in `total`, rounded to a whole number.
    static QString shareText(double value, double total);

    // The rows and the total their shares are taken of; the touched section is forgotten.
    void setEntries(const QList<PieEntry> &entries, double total);
    // Sections worked out by the caller; none shows the no-data text. The touched section is
    // forgotten.
    void setSections(const QList<PieSection> &sections);
    void setNoDataText(const QString &text);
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

    PieLook m_look;
    QList<PieSection> m_sections;
    QStackedLayout *m_pages = nullptr;
    MyText *m_noData = nullptr;
    QWidget *m_pieRow = nullptr;
    QChartView *m_view = nullptr;
    QPieSeries *m_series = nullptr;
    QVBoxLayout *m_legendColumn = nullptr;
    QList<PieLegendEntry *> m_legend;
    int m_touched = -1;
};
