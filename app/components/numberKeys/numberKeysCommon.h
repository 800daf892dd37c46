#pragma once
// The key grid of the keypad dialogs: digit tiles and an erase icon in rows of three. Each
// dialog derives its keys from the one standard list; the text "backspace" stands for erase.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace numberKeys {

inline const QString eraseKey = QStringLiteral("backspace");

// "1" to "9", ".", "0", "backspace".
const QStringList &standardKeys();
// The standard list without ".": 1-9, 0, erase.
QStringList digitKeys();

// The digit a key press stands for: 0-9 of the digit row, or of the numpad only when
// `numpadOnly`; -1 for any other key.
int digitOfKey(int key, Qt::KeyboardModifiers modifiers, bool numpadOnly = false);
bool isEnterKey(int key);

}  // namespace numberKeys

struct NumberKeysOptions {
    int keySize = 80;
    int spacing = 6;
    int margin = 4;
    int columns = 3;
    qreal elevation = 1;  // the tiles' shadow
    // Above 0: the grid's width, from which its columns and key size come (keySize and columns
    // are then not read).
    int width = 0;
};

// Columns and square key size of a grid `width` wide: cells at most 100 wide for up to 20 keys,
// 80 for more, as many columns as that allows.
struct NumberKeysGrid {
    int columns;
    int keySize;
};
NumberKeysGrid numberKeysGrid(int width, qsizetype keyCount, int spacing = 6, int margin = 4);

class NumberKeysCommon : public QWidget {
    Q_OBJECT
public:
    NumberKeysCommon(const QStringList &keys, std::function<void(const QString &)> onKey,
                     std::function<void()> onErase, const NumberKeysOptions &options = {},
                     QWidget *parent = nullptr);

    // The tile of `key` (the erase icon for "backspace"); null when the grid has none.
    QAbstractButton *button(const QString &key) const;

private:
    QStringList m_keys;
    QList<QAbstractButton *> m_buttons;
};
