/*
 * Collects a number as text. Taps on the grid and key presses both end in addToCode(), which
 * applies the leading-zero and length rules and redraws the value. Done and Enter answer the text
 * as it stands, with no range check.
 */
#include "components/numberKeys/numberDialog.h"

#include "components/numberKeys/numberKeysCommon.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

NumberDialog::NumberDialog(const NumberDialogOptions &options, QWidget *parent)
    : KeypadCard(320, parent), m_options(options), m_value(options.value)
{
    auto *title = new MyText(options.title, {.fontWeight = QFont::Bold, .fontSize = 20,
                                             .textAlign = Qt::AlignHCenter, .lineHeight = 28}, this);
    column()->addWidget(title);
    m_shown = new MyText(shownValue(), {.fontWeight = QFont::ExtraBold, .fontSize = 28,
                                        .textAlign = Qt::AlignHCenter, .lineHeight = 36}, this);
    column()->addWidget(m_shown);
    m_keys = new NumberKeysCommon(numberKeys::digitKeys(),
                                  [this](const QString &key) { addToCode(key); },
                                  [this] { addToCode(numberKeys::eraseKey); },
                                  {.spacing = 16, .margin = 0, .elevation = 2}, this);
    column()->addWidget(m_keys, 0, Qt::AlignHCenter);

    addCloseDone([this] { answer(u"cancel"_s); }, [this] { answer(m_value); });
}

QString NumberDialog::shownValue() const
{
    return m_value + m_options.suffix;
}

void NumberDialog::addToCode(const QString &key)
{
    // A "0" typed into an empty value is decided here, before the length check. Typing 0, 5, 0
    // gives "50" without leadingZero and "050" with it.
    if (m_value.isEmpty() && key == u"0"_s) {
        if (m_options.leadingZero) {
            m_value += key;
        }
    } else if (key == numberKeys::eraseKey) {
        // chop() leaves an empty string empty, so erasing needs no check of its own.
        m_value.chop(1);
    } else if (m_value.size() < m_options.maxLength) {
        // The limit holds for typed keys only: a longer initial value is kept, but takes no more
        // digits.
        m_value += key;
    }
    m_shown->setText(shownValue());
}

void NumberDialog::keyPressEvent(QKeyEvent *event)
{
    // The last argument limits typing to the numpad, so a press on the digit row gives -1 and goes
    // to the base class below.
    const int digit = numberKeys::digitOfKey(event->key(), event->modifiers(), true);
    if (digit >= 0) {
        addToCode(QString::number(digit));
    } else if (event->key() == Qt::Key_Backspace) {
        addToCode(numberKeys::eraseKey);
    } else if (numberKeys::isEnterKey(event->key())) {
        answer(m_value);
    } else {
        KeypadCard::keyPressEvent(event);
    }
}
