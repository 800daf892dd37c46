/*
 * Builds a grid of buttons from a list of key texts and places them by hand, without a layout. It
 * keeps no entry: a tap only calls onKey with the key's text, or onErase. columnsFor() and
 * keyFor() turn a width into columns and a square key size, and both the size hints and
 * resizeEvent() use them, so the height asked for matches the rows that are placed. The free
 * functions supply the key lists and translate keyboard presses for the dialogs.
 */
#include "components/numberKeys/numberKeysCommon.h"

#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "localize/lang.h"

#include <QResizeEvent>

#include <algorithm>

#include <cmath>

namespace numberKeys {

const QStringList &standardKeys()
{
    // Built on the first call and then shared. The order is the order on screen: in three columns
    // the last row is ".", "0" and erase.
    static const QStringList keys{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                  QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                  QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                  QStringLiteral("."), QStringLiteral("0"), eraseKey};
    return keys;
}

QStringList digitKeys()
{
    // Works on a copy, so the shared list keeps its ".". The 11 keys left fill three rows of
    // three, with "0" and erase starting the fourth.
    QStringList keys = standardKeys();
    keys.removeAll(QStringLiteral("."));
    return keys;
}

int digitOfKey(int key, Qt::KeyboardModifiers modifiers, bool numpadOnly)
{
    // Qt numbers Key_0 to Key_9 consecutively, which the subtraction below relies on. Numpad
    // digits use the same codes and differ only by KeypadModifier.
    if (key < Qt::Key_0 || key > Qt::Key_9) {
        return -1;
    }
    if (numpadOnly && !(modifiers & Qt::KeypadModifier)) {
        return -1;
    }
    return key - Qt::Key_0;
}

bool isEnterKey(int key)
{
    // Qt reports the main key as Key_Return and the numpad's as Key_Enter.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace numberKeys

NumberKeysCommon::NumberKeysCommon(const QStringList &keys,
                                   std::function<void(const QString &)> onKey,
                                   std::function<void()> onErase, const NumberKeysOptions &options,
                                   QWidget *parent)
    : QWidget(parent), m_keys(keys), m_options(options)
{
    for (const QString &key : keys) {
        QAbstractButton *button = nullptr;
        if (key == numberKeys::eraseKey) {
            auto *erase = new MyIconButton({.icon = Icons::backspace, .onTap = onErase}, this);
            screen::translated(erase, [erase] { erase->setAccessibleName(Lang::get(QStringLiteral("erase"))); });
            button = erase;
        } else {
            // The key is captured by value, since the loop's reference is gone by the time the
            // button is tapped.
            button = new Button([onKey, key] { onKey(key); },
                                {.title = key,
                                 .capitalTitle = true,
                                 .fontSize = 30,
                                 .fontWeight = QFont::Medium,
                                 .titlePadding = QMargins(),
                                 .mainAxisAlignment = MainAxisAlignment::center,
                                 .mainAxisSize = MainAxisSize::max,
                                 .borderRadius = 4,
                                 .elevation = options.elevation},
                                this);
        }
        // One button per key in the same order: button() relies on equal positions in both lists.
        m_buttons.append(button);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a layout would not ask heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMaximumWidth(preferredWidth());
}

QAbstractButton *NumberKeysCommon::button(const QString &key) const
{
    const qsizetype index = m_keys.indexOf(key);
    return index < 0 ? nullptr : m_buttons.at(index);
}

int NumberKeysCommon::columnsFor(int width) const
{
    if (m_options.columns > 0) {
        return m_options.columns;
    }
    // As many keys of the largest size as fit, the last one shrinking the row to fit.
    const double usable = width - 2 * m_options.margin + m_options.spacing;
    // Adding one spacing to the width pays for the gap the last key doesn't have. With no fixed
    // columns, a width of 400, margin 4, spacing 6 and keys of 80, 398 / 86 is rounded up to 5
    // columns.
    return std::max(1, int(std::ceil(usable / (m_options.keySize + m_options.spacing))));
}

int NumberKeysCommon::keyFor(int width) const
{
    const int columns = columnsFor(width);
    // What remains after margins and gaps, shared out: three columns in a width of 200 get (200 -
    // 8 - 12) / 3 = 60 with the default spacing and margin. The clamp below never lets a key grow
    // past keySize.
    const int room = (width - 2 * m_options.margin - (columns - 1) * m_options.spacing) / columns;
    return std::clamp(room, 1, m_options.keySize);
}

int NumberKeysCommon::preferredWidth() const
{
    const int columns = std::max(1, m_options.columns);
    // Three columns at the default sizes come to 3 * 80 + 2 * 6 + 2 * 4 = 260.
    return m_options.width.value_or(columns * m_options.keySize + (columns - 1) * m_options.spacing
                                    + 2 * m_options.margin);
}

QSize NumberKeysCommon::sizeHint() const
{
    return {preferredWidth(), heightForWidth(preferredWidth())};
}

QSize NumberKeysCommon::minimumSizeHint() const
{
    // Keys a finger can still hit: at least three columns across, and the rows the preferred
    // width holds high (given less height, the keys shrink to fit it).
    constexpr int smallestKey = 44;
    const int key = std::min(smallestKey, m_options.keySize);
    const int columns = m_options.columns > 0 ? m_options.columns : 3;
    const int width = columns * key + (columns - 1) * m_options.spacing + 2 * m_options.margin;
    const int perRow = columnsFor(preferredWidth());
    // Rounds up, so a partly filled row counts: 11 keys at 3 per row need 4 rows. At the default
    // sizes that makes a minimum of 152 by 202.
    const int rows = int((m_keys.size() + perRow - 1) / perRow);
    return {width, rows * key + std::max(0, rows - 1) * m_options.spacing + 2 * m_options.margin};
}

int NumberKeysCommon::heightForWidth(int offered) const
{
    // A layout offers its whole width; the keypad takes no more than it prefers.
    const int width = std::min(offered, preferredWidth());
    const int columns = columnsFor(width);
    const int rows = int((m_keys.size() + columns - 1) / columns);
    const int key = keyFor(width);
    // For 11 keys in three default columns at a width of 260: 4 * 80 + 3 * 6 + 2 * 4 = 346.
    return rows * key + std::max(0, rows - 1) * m_options.spacing + 2 * m_options.margin;
}

void NumberKeysCommon::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int columns = columnsFor(width());
    const int rows = int((m_keys.size() + columns - 1) / columns);
    // Given less height than its width asks (a short window), the keys shrink to fit it too.
    const int fitsHeight = (height() - 2 * m_options.margin - (rows - 1) * m_options.spacing) / rows;
    // The tighter of the two directions decides, as keys are square. For 4 rows of 3 in 260 by
    // 250, the width allows 80 but the height only (250 - 8 - 18) / 4 = 56.
    const int key = std::max(1, std::min(keyFor(width()), fitsHeight));
    // The rows centred in the width the keypad was given.
    const int used = columns * key + (columns - 1) * m_options.spacing;
    // In that case the row uses 180 and starts at (260 - 180) / 2 = 40. It never starts nearer the
    // edge than the margin.
    const int left = std::max(m_options.margin, (width() - used) / 2);
    for (int i = 0; i < m_buttons.size(); ++i) {
        // Fills row by row: in three columns index 10 lands in row 3, column 1, both counted from
        // 0.
        const int row = i / columns;
        const int column = i % columns;
        m_buttons.at(i)->setGeometry(left + column * (key + m_options.spacing),
                                     m_options.margin + row * (key + m_options.spacing), key, key);
    }
}
