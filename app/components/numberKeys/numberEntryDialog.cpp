/*
 * Runs the entry of a short whole number, with m_entry as the one state that the grid and the
 * keyboard both change through addKey(), erase() and done(). After each change the text is copied
 * to the view, which paints it as cells or on the pager picture. done() checks the range, then
 * calls the subclass's store(), then answers. With the pager picture, a separate band widget lives
 * beside the dialog in its host, and event() and eventFilter() keep it in line with the view.
 */
#include "components/numberKeys/numberEntryDialog.h"

#include "components/numberKeys/numberKeysCommon.h"
#include "components/primaryFill.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/fonts.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Used by both the view and the wide band behind the card, so the two read as one strip.
const QColor pagerBandColor = QColor(0xFF, 0xF7, 0xED);

}  // namespace

// The entry, one bordered cell per character the number can take (empty ones too, so the
// field shows from the start); or, on a tall kiosk, drawn in white on the picture of a pager.
class NumberEntryView : public QWidget {
public:
    NumberEntryView(bool pagerPicture, int conusLength, QWidget *parent)
        : QWidget(parent), m_picture(pagerPicture), m_conusLength(conusLength)
    {
        if (m_picture) {
            m_pager.load(u":/assets/images/conus.jpg"_s);
        }
        setObjectName(u"numberEntryField"_s);
        setAccessibleName(QString());
    }

    void setEntry(const QString &entry)
    {
        m_entry = entry;
        // The digits are painted, not held by a label, so the accessible name has to carry them.
        setAccessibleName(entry);
        // An initial text longer than the expected length adds cells, which changes the size hint.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        if (m_picture) {
            return {pictureWidth, bandHeight};
        }
        // The row is there while empty: the dialog must not grow under the finger.
        return {cellCount() * (cellSize + cellGap) - cellGap, cellSize};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_picture) {
            paintPager(painter);
        } else {
            paintCells(painter);
        }
    }

private:
    static constexpr int cellSize = 56;
    static constexpr int cellGap = 8;
    static constexpr int pictureWidth = 200;
    static constexpr int bandHeight = 220;

    // A cell for every character the number can take, so the field shows before the first digit.
    int cellCount() const { return int(qMax<qsizetype>(m_conusLength, m_entry.size())); }

    void paintCells(QPainter &painter)
    {
        const int rowWidth = cellCount() * (cellSize + cellGap) - cellGap;
        // Centres the row: in a view 460 wide, two cells start at (460 - 120) / 2 = 170.
        int x = (width() - rowWidth) / 2;
        painter.setFont(appFont(30, QFont::Bold));
        for (int i = 0; i < cellCount(); ++i) {
            // The pen is 2 wide and straddles the outline, so an inset of 1 keeps the whole stroke
            // inside the cell.
            const QRectF cell(x + 1, 1, cellSize - 2, cellSize - 2);
            painter.setPen(QPen(Theme::colors().outline, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(cell, 8, 8);
            // mid() past the end gives an empty string, so cells not yet filled show their border
            // only.
            painter.drawText(cell, Qt::AlignCenter, m_entry.mid(i, 1));
            x += cellSize + cellGap;
        }
    }

    void paintPager(QPainter &painter)
    {
        painter.fillRect(rect(), pagerBandColor);
        // Fits the picture into 200 by 220 without distorting it: one of 400 by 400 becomes 200 by
        // 200, with 10 left above and below in a view 220 high.
        const QSize scaled = m_pager.isNull() ? QSize(pictureWidth, bandHeight)
                                              : m_pager.size().scaled(pictureWidth, bandHeight,
                                                                      Qt::KeepAspectRatio);
        const QRect picture(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                            scaled);
        painter.drawPixmap(picture, m_pager);
        const bool two = m_conusLength == 2;
        painter.setFont(appFont(two ? 34 : 19, QFont::Bold));
        painter.setPen(Qt::white);
        // The bottom edge of the text's box, measured up from the view's lower edge: in a view 220
        // high, 152 for a two-character number and 160 for a longer one, which is also drawn
        // smaller.
        const int baseline = height() - (two ? 68 : 60);
        painter.drawText(QRect(0, 0, width(), baseline), Qt::AlignHCenter | Qt::AlignBottom, m_entry);
    }

    bool m_picture;
    int m_conusLength;
    QString m_entry;
    QPixmap m_pager;
};

NumberEntryDialog::NumberEntryDialog(const Setup &setup, QWidget *parent)
    : KeypadCard(500, parent),
      m_entry(setup.initialText),
      m_minimum(setup.minimum),
      m_maximum(setup.maximum),
      m_conusLength(setup.conusLength)
{
    addTitle(setup.titleKey);
    m_view = new NumberEntryView(setup.pagerPicture, m_conusLength, this);
    if (setup.pagerPicture) {
        m_wideBand = new QWidget(this);
        // Stays hidden until the dialog has a host; placeWideBand() then shows it.
        m_wideBand->hide();
        m_wideBand->setObjectName(u"pagerBand"_s);
        m_wideBand->setAutoFillBackground(true);
        QPalette band = m_wideBand->palette();
        band.setColor(QPalette::Window, pagerBandColor);
        m_wideBand->setPalette(band);
        m_view->installEventFilter(this);
    }
    m_view->setEntry(m_entry);
    column()->addWidget(m_view);
    m_errorText = new MyText(QString(), {.textAlign = Qt::AlignHCenter}, this);
    m_errorText->setColor(errorColor());
    screen::translated(m_errorText, [text = m_errorText] {
        text->setText(Lang::get(u"number_you_entered_is_incorrect"_s));
    });
    // Its line is kept while hidden, so the keys stay where they are when it shows.
    QSizePolicy keepLine = m_errorText->sizePolicy();
    keepLine.setRetainSizeWhenHidden(true);
    m_errorText->setSizePolicy(keepLine);
    m_errorText->hide();
    column()->addWidget(m_errorText);
    m_keys = new NumberKeysCommon(numberKeys::standardKeys(),
                                  [this](const QString &key) { addKey(key); }, [this] { erase(); },
                                  {}, this);
    column()->addWidget(m_keys, 0, Qt::AlignHCenter);
    QColor closeFill = Theme::colors().outline;
    closeFill.setAlphaF(0.08);
    const PrimaryFill primary = primaryFill();
    addCloseDone([this] { answer(); }, [this] { done(); }, {.backgroundColor = closeFill},
                 {.backgroundColor = primary.fill, .fontColor = primary.ink});
}

NumberEntryDialog::~NumberEntryDialog()
{
    // Once moved to the host, the band is no longer the dialog's child and would outlive it. If
    // the host was destroyed first, the QPointer is already null and the delete does nothing.
    delete m_wideBand;
}

bool NumberEntryDialog::isValidConusNo() const
{
    bool ok = false;
    const int n = m_entry.toInt(&ok);
    // Text that is no whole number, the empty entry included, counts as -1 and so falls below a
    // minimum of 1.
    const int number = ok ? n : -1;
    return m_minimum <= number && number <= m_maximum;
}

void NumberEntryDialog::addKey(const QString &key)
{
    // The grid has a "." key, but the entry is a whole number. A leading zero is dropped too: 0
    // then 7 gives "7".
    if (key == u"."_s || (m_entry.isEmpty() && key == u"0"_s)) {
        return;
    }
    if (m_entry.size() < m_conusLength) {
        m_entry += key;
        m_view->setEntry(m_entry);
    }
    // Checked once the number is complete, so a longer number is not called wrong halfway.
    if (m_entry.size() == m_conusLength) {
        // With a range of 1 to 30, "4" shows no error yet, "45" shows it and "27" clears it.
        // Further digits on a full entry are dropped, but the check runs again.
        setError(!isValidConusNo());
    }
}

void NumberEntryDialog::erase()
{
    m_entry.chop(1);
    m_view->setEntry(m_entry);
    // A shortened entry counts as unfinished again, so the error goes until the entry is full or
    // Done is pressed.
    setError(false);
}

void NumberEntryDialog::done()
{
    // Needed besides the check in addKey(), which skips short entries: here an empty one is
    // refused, while "5" passes in a range of 1 to 30.
    if (!isValidConusNo()) {
        setError(true);
        return;
    }
    // Stored before the answer, so the number is in place when the route is told to close.
    store(m_entry);
    answer(u"success"_s);
}

void NumberEntryDialog::setError(bool error)
{
    m_error = error;
    m_errorText->setVisible(error);
}

bool NumberEntryDialog::event(QEvent *event)
{
    const bool done = KeypadCard::event(event);
    if (m_wideBand && event->type() == QEvent::ParentChange) {
        // The route's host, where the dialog is placed: the band follows its size too.
        m_wideBand->setParent(parentWidget());
        if (parentWidget()) {
            parentWidget()->installEventFilter(this);
        }
    }
    // The band is a sibling, not a child, so it doesn't follow the dialog's moves, showing or
    // hiding by itself.
    if (m_wideBand && (event->type() == QEvent::Move || event->type() == QEvent::Resize
                       || event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        placeWideBand();
    }
    return done;
}

bool NumberEntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Comparing with the current parent leaves out events from a host the dialog has since left.
    if (m_wideBand && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && (watched == m_view || watched == parentWidget())) {
        placeWideBand();
    }
    return KeypadCard::eventFilter(watched, event);
}

void NumberEntryDialog::placeWideBand()
{
    QWidget *host = parentWidget();
    // Events can arrive before the dialog has a host or before the band has moved there. Mapping
    // and stacking below both need that shared host.
    if (!host || !m_wideBand || m_wideBand->parentWidget() != host) {
        return;
    }
    // Only the height position is taken from the view. In a host 1080 wide, the band runs from 0
    // to 1080 at the view's top, as high as the view.
    const int top = m_view->mapTo(host, QPoint()).y();
    m_wideBand->setGeometry(0, top, host->width(), m_view->height());
    m_wideBand->setVisible(isVisible());
    m_wideBand->stackUnder(this);
}

void NumberEntryDialog::keyPressEvent(QKeyEvent *event)
{
    // Without the numpad-only argument, the digit row and the numpad both type.
    const int digit = numberKeys::digitOfKey(event->key(), event->modifiers());
    if (digit >= 0) {
        addKey(QString::number(digit));
    } else if (event->key() == Qt::Key_Backspace) {
        erase();
    } else if (numberKeys::isEnterKey(event->key())) {
        done();
    } else {
        KeypadCard::keyPressEvent(event);
    }
}
