#include "components/numberKeys/keypadCard.h"

#include "components/modals/sheetSurface.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

KeypadCard::KeypadCard(int width, QWidget *parent)
    : QWidget(parent), m_scroll(new QScrollArea(this)), m_body(new QWidget), m_column(new QVBoxLayout(m_body))
{
    setFixedWidth(width);
    setFocusPolicy(Qt::StrongFocus);
    m_column->setContentsMargins(20, 20, 20, 16);
    m_column->setSpacing(12);

    m_scroll->setWidget(m_body);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);  // the card keeps the keyboard
    m_scroll->viewport()->setAutoFillBackground(false);
    m_body->setAutoFillBackground(false);
    // A text that grows (an error) makes the route place the card again.
    m_body->installEventFilter(this);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_scroll);
}

QSize KeypadCard::sizeHint() const
{
    return QSize(width(), m_body->sizeHint().height());
}

bool KeypadCard::hasHeightForWidth() const
{
    return m_body->hasHeightForWidth();
}

int KeypadCard::heightForWidth(int width) const
{
    // The height of the body beside a scroll bar: once a bar has shown (while the route placed
    // the card), the narrower body must still fit, or the bar would never go again.
    return m_body->heightForWidth(width - m_scroll->verticalScrollBar()->sizeHint().width());
}

bool KeypadCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

QColor KeypadCard::errorColor()
{
    return QColor(209, 6, 6, qRound(0.87 * 255));
}

void KeypadCard::addTitle(const QString &key)
{
    auto *title = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 20,
                                         .textAlign = Qt::AlignHCenter, .lineHeight = 28}, this);
    // The dialog is announced by its title.
    screen::translated(title, [this, title, key] {
        title->setText(Lang::get(key));
        setAccessibleName(title->text());
    });
    m_column->addWidget(title);
}

DialogButton *KeypadCard::addCloseDone(std::function<void()> onClose, std::function<void()> onDone,
                                       const DialogButtonOptions &close,
                                       const DialogButtonOptions &done)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // Titled from the start: a button made without a title shows an icon only.
    auto *closeButton = new DialogButton(std::move(onClose), Lang::get(QStringLiteral("close")), close, this);
    auto *doneButton = new DialogButton(std::move(onDone), Lang::get(QStringLiteral("done")), done, this);
    screen::translated(this, [closeButton, doneButton] {
        closeButton->setTitle(Lang::get(QStringLiteral("close")));
        doneButton->setTitle(Lang::get(QStringLiteral("done")));
    });
    row->addWidget(closeButton);
    row->addWidget(doneButton);
    m_column->addLayout(row);
    return doneButton;
}

void KeypadCard::answer(const QVariant &value)
{
    // By identity, not "the top route": something may have been pushed above in the meantime.
    if (Navigator *navigator = Navigator::root()) {
        navigator->close(this, value);
    }
}

void KeypadCard::paintEvent(QPaintEvent *)
{
    paintDialogSurface(this, 20);
}
