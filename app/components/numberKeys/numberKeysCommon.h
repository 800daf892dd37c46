#pragma once
// The key grid of the keypad dialogs: digit tiles and an erase icon in rows of three. Each
// dialog derives its keys from the one standard list; the text "backspace" stands for erase.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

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

// Square keys in rows, each at most `keySize`: a keypad given less room than its keys want
// makes them smaller (never over one another).
struct NumberKeysOptions {
    int keySize = 80;
    int spacing = 6;
    int margin = 4;
    int columns = 3;  // 0: as many as keys of `keySize` that `width` holds
    std::optional<int> width{};  // the keypad's width when it has the room; none: its columns'
    qreal elevation = 1;  // the tiles' shadow
};

class NumberKeysCommon : public QWidget {
    Q_OBJECT
public:
    NumberKeysCommon(const QStringList &keys, std::function<void(const QString &)> onKey,
                     std::function<void()> onErase, const NumberKeysOptions &options = {},
                     QWidget *parent = nullptr);

    // The tile of `key` (the erase icon for "backspace"); null when the grid has none.
    QAbstractButton *button(const QString &key) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int preferredWidth() const;
    int columnsFor(int width) const;
    int keyFor(int width) const;

    QStringList m_keys;
    QList<QAbstractButton *> m_buttons;
    NumberKeysOptions m_options;
};
