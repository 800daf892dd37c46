#pragma once
// The ordering page's tutorial: three pages over the page's body, each a small looping
// animation of two numbered cards changing places above a title and a one-line instruction,
// with page dots, a skip button and a next button. It opens by itself until it has been closed
// once on this installation ("menuSortTutorialSeen" in the preferences); the page's help button
// opens it again on its first page.

#include <QEasingCurve>
#include <QPointF>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

class NextButton;
class QPushButton;
class QStackedWidget;
class MyText;

// Where the demo's cards are at the animation value v (0 → 1 and back): card "1" is lifted and
// carried from the left slot to the right one while card "2" slides the other way.
struct DragSwapFrame {
    double t = 0;          // the ease-in-out curve at v
    double lift = 0;       // 0 at both ends, 1 half-way
    QPointF card1;         // top-left of card "1"
    double card1Scale = 1;
    QPointF card2;         // top-left of card "2"
    QPointF pointer;       // top-left of the pointer icon
};
DragSwapFrame dragSwapFrame(double v);
QEasingCurve dragSwapCurve();

class DragSwapDemo : public QWidget {
    Q_OBJECT
public:
    explicit DragSwapDemo(QWidget *parent = nullptr);
    static constexpr int demoMs = 900;
    QSize sizeHint() const override { return {132, 80}; }
    double value() const { return m_value; }
    void setValue(double v);
    QVariantAnimation *animation() { return &m_controller; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation m_controller;
    double m_value = 0;
};

// The step texts, in page order.
struct TutorialStep {
    QString title;
    QString text;
};
QList<TutorialStep> tutorialSteps();

class MenuSortTutorial : public QWidget {
    Q_OBJECT
public:
    explicit MenuSortTutorial(QWidget *parent = nullptr);

    int page() const { return m_page; }
    // Shows the page at once (no animation).
    void jumpTo(int page);
    // The next page, animated.
    void next();
    QString buttonTitle() const;
    NextButton *button() const { return m_button; }
    QPushButton *skipButton() const { return m_skip; }
    QStackedWidget *pages() const { return m_pages; }
    DragSwapDemo *demo(int page) const;

Q_SIGNALS:
    // Skip, or the button on the last page.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPage(int page);
    void retranslate();

    QPushButton *m_skip = nullptr;
    QStackedWidget *m_pages = nullptr;
    class TutorialDots *m_dots = nullptr;
    NextButton *m_button = nullptr;
    QList<MyText *> m_titles;
    QList<MyText *> m_texts;
    QList<DragSwapDemo *> m_demos;
    int m_page = 0;
    double m_swipeFrom = -1;
};
