/*
 * Dims whatever lies beneath and shows a short tutorial of three pages, each with a looping
 * picture of two cards changing places above a title and a text. The loop feeds a progress value
 * to the demo, a pure function turns that value into card and finger positions, and the paint step
 * draws them. The button, a swipe and a direct jump all turn pages through one clamping method,
 * which keeps the stack, the dots and the button's title on the same page. Closing is only asked
 * for by signal; the overlay does not hide itself here.
 */
#include "widgets/menuSettings/menuSortTutorial.h"

#include "components/buttons/nextButton.h"
#include "components/widgets/myText.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Distance between the left edges of the two slots: a 56 px card and a 20 px gap. The demo's fixed
// size follows from these constants, 76 + 56 = 132 wide and 24 + 56 = 80 high, so change them
// together.
constexpr double demoSlot = 76;
constexpr double demoCard = 56;
constexpr double demoTop = 24;
// Must equal the number of entries in tutorialSteps(): pages are built from that list, but
// clamping, the dots and the last-page test use this number. An extra step alone would never be
// reached.
constexpr int tutorialPages = 3;

QFont demoFont(double size, bool bold)
{
    QFont font;
    font.setPixelSize(qRound(size));
    font.setBold(bold);
    return font;
}

void demoCardAt(QPainter &painter, const QRectF &box, const QColor &fill, const QString &label, const QColor &ink)
{
    QPainterPath path;
    path.addRoundedRect(box, 10, 10);
    painter.fillPath(path, fill);
    painter.setPen(ink);
    painter.setFont(demoFont(16, true));
    painter.drawText(box, Qt::AlignCenter, label);
}

}  // namespace

// An ease-in-out curve from an implied (0, 0). The last point has to be (1, 1) for the spline to
// cover the whole progress range.
QEasingCurve dragSwapCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

// Card "1" rises and grows until halfway, then settles, while card "2" slides the other way at
// constant height. At v = 0.5 the curve gives t = 0.5 and lift = 1: card "1" is at (38, 14) scaled
// by 1.06, and card "2" at (38, 24).
DragSwapFrame dragSwapFrame(double v)
{
    static const QEasingCurve curve = dragSwapCurve();
    DragSwapFrame frame;
    frame.t = curve.valueForProgress(std::clamp(v, 0.0, 1.0));
    frame.lift = frame.t < 0.5 ? 2 * frame.t : 2 * (1 - frame.t);
    frame.card1 = QPointF(demoSlot * frame.t, demoTop - 10 * frame.lift);
    frame.card1Scale = 1 + 0.06 * frame.lift;
    frame.card2 = QPointF(demoSlot - demoSlot * frame.t, demoTop);
    frame.pointer = QPointF(demoSlot * frame.t + 44, -10 * frame.lift);
    return frame;
}

DragSwapDemo::DragSwapDemo(QWidget *parent) : QWidget(parent)
{
    setFixedSize(132, 80);
    // Lets a swipe that begins on the picture reach the page beneath, and from there the stack's
    // event filter.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Forward then backward, without end: one run of 0 → 1 → 0 twice as long.
    m_controller.setStartValue(0.0);
    m_controller.setKeyValueAt(0.5, 1.0);
    // Ending on the start value makes the endless loop restart without a jump.
    m_controller.setEndValue(0.0);
    m_controller.setDuration(2 * demoMs);
    m_controller.setLoopCount(-1);
    connect(&m_controller, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setValue(value.toDouble()); });
    m_controller.start();
}

void DragSwapDemo::setValue(double v)
{
    m_value = v;
    update();
}

void DragSwapDemo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const DragSwapFrame frame = dragSwapFrame(m_value);
    // Card "2" goes first so that card "1" passes over it when they cross.
    demoCardAt(painter, QRectF(frame.card2, QSizeF(demoCard, demoCard)), QColor(255, 255, 255, 82), u"2"_s,
               Qt::white);
    const QRectF card1(frame.card1, QSizeF(demoCard, demoCard));
    painter.save();
    // Moving the origin to the card's centre makes it grow evenly on all sides instead of away
    // from the widget's corner.
    painter.translate(card1.center());
    painter.scale(frame.card1Scale, frame.card1Scale);
    painter.translate(-card1.center());
    // A soft shadow under the lifted card.
    for (int i = 0; i < 5; ++i) {
        // Each round is 1 px larger on every side; the faint layers add up in the middle and thin
        // out at the rim, which reads as a blur.
        QPainterPath shadow;
        shadow.addRoundedRect(card1.translated(0, 6).adjusted(-i, -i, i, i), 10 + i, 10 + i);
        painter.fillPath(shadow, QColor(0, 0, 0, 14));
    }
    demoCardAt(painter, card1, Qt::white, u"1"_s, QColor(0, 0, 0, 222));
    painter.restore();
    // The finger: a filled dot in a ring, riding on card "1".
    const QRectF finger(frame.pointer, QSizeF(18, 18));
    painter.setPen(QPen(QColor(255, 255, 255, 230), 2));
    painter.setBrush(Qt::NoBrush);
    // The 2 px pen straddles the outline, so the 1 px inset keeps the ring within its 18 px box.
    painter.drawEllipse(finger.adjusted(1, 1, -1, -1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawEllipse(finger.adjusted(5, 5, -5, -5));
}

// List order is page order, so index 1 is the category step for jumpTo() and demo() alike.
QList<TutorialStep> tutorialSteps()
{
    return {
        {u"Бүтээгдэхүүний эрэмбэ"_s, u"Бүтээгдэхүүн дээр удаан дараад чирж, байршлыг өөрчилнө үү."_s},
        {u"Ангиллын эрэмбэ"_s, u"Дээд талын ангилал дээр удаан дараад зүүн-баруун чиглэлд чирж эрэмбэлнэ үү."_s},
        {u"Бүлгийн эрэмбэ"_s, u"Бүлгийн зураг дээр удаан дараад чирж, байршлыг өөрчилнө үү."_s},
    };
}

// The page dots: the current one a bar, the others faint circles.
class TutorialDots : public QWidget {
public:
    explicit TutorialDots(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedHeight(24);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setPage(int page)
    {
        m_page = page;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        double width = 0;
        for (int i = 0; i < tutorialPages; ++i) {
            width += (i == m_page ? 20 : 8) + 6;
        }
        // The sum counts a 6 px gap after the last dot too: 20 + 8 + 8 + 18 = 54. Adding half a
        // gap centres the visible 48 px; in a 100 px widget they run from 26 to 74.
        double x = (this->width() - width) / 2 + 3;
        for (int i = 0; i < tutorialPages; ++i) {
            const double w = i == m_page ? 20 : 8;
            painter.setBrush(i == m_page ? QColor(Qt::white) : QColor(255, 255, 255, 102));
            painter.drawRoundedRect(QRectF(x, 8, w, 8), 4, 4);
            x += w + 6;
        }
    }

private:
    int m_page = 0;
};

MenuSortTutorial::MenuSortTutorial(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"menuSortTutorial"_s);
    // The veil is translucent and painted in paintEvent(), so Qt must not fill a background first.
    setAttribute(Qt::WA_NoSystemBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(0);

    m_skip = new QPushButton(u"Алгасах"_s);
    m_skip->setObjectName(u"tutorialSkip"_s);
    m_skip->setFlat(true);
    m_skip->setCursor(Qt::PointingHandCursor);
    m_skip->setStyleSheet(u"QPushButton { color: rgba(255,255,255,179); font-weight: 600; font-size: 16px;"
                          u" border: none; background: transparent; padding: 8px; }"_s);
    connect(m_skip, &QPushButton::clicked, this, &MenuSortTutorial::closeRequested);
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(m_skip);
    column->addLayout(top);

    m_pages = new QStackedWidget;
    m_pages->setObjectName(u"tutorialPages"_s);
    // Plain page widgets ignore mouse presses, which then climb to the stack, where the filter
    // sees them.
    m_pages->installEventFilter(this);
    const QList<TutorialStep> steps = tutorialSteps();
    for (const TutorialStep &step : steps) {
        auto *page = new QWidget;
        auto *frame = new QVBoxLayout(page);
        frame->setContentsMargins(32, 0, 32, 0);
        frame->setSpacing(0);
        frame->addStretch(1);
        auto *demo = new DragSwapDemo;
        frame->addWidget(demo, 0, Qt::AlignHCenter);
        frame->addSpacing(28);
        auto *title = new MyText(step.title, {.fontWeight = QFont::Bold, .fontSize = 18, .color = QColor(Qt::white),
                                              .textAlign = Qt::AlignHCenter});
        frame->addWidget(title);
        frame->addSpacing(8);
        auto *text = new MyText(step.text, {.fontSize = 14, .color = QColor(255, 255, 255, 179),
                                            .textAlign = Qt::AlignHCenter, .lineHeight = 20});
        frame->addWidget(text);
        frame->addStretch(1);
        m_pages->addWidget(page);
        // These lists run parallel to the stack, so a page number indexes them all.
        m_demos << demo;
        m_titles << title;
        m_texts << text;
    }
    column->addWidget(m_pages, 1);
    m_dots = new TutorialDots;
    column->addWidget(m_dots);
    column->addSpacing(8);
    m_button = new NextButton([this] { next(); }, QString());
    m_button->setObjectName(u"tutorialNext"_s);
    column->addWidget(m_button);
    // Needs the button to exist, and gives it the first title.
    retranslate();
}

DragSwapDemo *MenuSortTutorial::demo(int page) const
{
    // Yields null for a page out of range.
    return m_demos.value(page);
}

QString MenuSortTutorial::buttonTitle() const
{
    return m_page == tutorialPages - 1 ? u"Ойлголоо"_s : u"Дараах"_s;
}

void MenuSortTutorial::retranslate()
{
    m_button->setTitle(buttonTitle());
    m_button->setAccessibleName(buttonTitle());
}

void MenuSortTutorial::jumpTo(int page)
{
    showPage(page);
}

// On the last page this asks to close and leaves the page as it is; a forward swipe there merely
// stays put.
void MenuSortTutorial::next()
{
    if (m_page >= tutorialPages - 1) {
        Q_EMIT closeRequested();
        return;
    }
    showPage(m_page + 1);
}

void MenuSortTutorial::showPage(int page)
{
    // Callers may pass one page too far either way, as swipes do: -1 becomes 0 and 3 becomes 2.
    m_page = std::clamp(page, 0, tutorialPages - 1);
    m_pages->setCurrentIndex(m_page);
    m_dots->setPage(m_page);
    retranslate();
}

// A negative m_swipeFrom means no press is pending, so a stray release does nothing. Pressing at x
// = 200 and releasing at 150 gives -50 and turns forward; a move of exactly 40 px turns nothing.
// Events are passed on, not swallowed.
bool MenuSortTutorial::eventFilter(QObject *watched, QEvent *event)
{
    // A horizontal swipe over the pages turns them, both ways.
    if (watched == m_pages) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_swipeFrom = static_cast<QMouseEvent *>(event)->position().x();
        } else if (event->type() == QEvent::MouseButtonRelease && m_swipeFrom >= 0) {
            const double moved = static_cast<QMouseEvent *>(event)->position().x() - m_swipeFrom;
            m_swipeFrom = -1;
            if (moved < -40) {
                showPage(m_page + 1);
            } else if (moved > 40) {
                showPage(m_page - 1);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MenuSortTutorial::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 184));
}
