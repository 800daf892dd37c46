#include "components/numberKeys/numberKeysCommon.h"

#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "localize/lang.h"

#include <QGridLayout>

#include <algorithm>

namespace numberKeys {

const QStringList &standardKeys()
{
    static const QStringList keys{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                  QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                  QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                                  QStringLiteral("."), QStringLiteral("0"), eraseKey};
    return keys;
}

QStringList digitKeys()
{
    QStringList keys = standardKeys();
    keys.removeAll(QStringLiteral("."));
    return keys;
}

int digitOfKey(int key, Qt::KeyboardModifiers modifiers, bool numpadOnly)
{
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
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace numberKeys

NumberKeysGrid numberKeysGrid(int width, qsizetype keyCount, int spacing, int margin)
{
    const int maxExtent = keyCount <= 20 ? 100 : 80;
    const int inner = std::max(1, width - 2 * margin);
    const int columns = std::max(1, (inner + spacing + maxExtent + spacing - 1) / (maxExtent + spacing));
    return {columns, std::max(1, (inner - (columns - 1) * spacing) / columns)};
}

NumberKeysCommon::NumberKeysCommon(const QStringList &keys,
                                   std::function<void(const QString &)> onKey,
                                   std::function<void()> onErase, const NumberKeysOptions &options,
                                   QWidget *parent)
    : QWidget(parent), m_keys(keys)
{
    const NumberKeysGrid shape = options.width > 0
                                     ? numberKeysGrid(options.width, keys.size(), options.spacing, options.margin)
                                     : NumberKeysGrid{options.columns, options.keySize};
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(options.margin, options.margin, options.margin, options.margin);
    grid->setSpacing(options.spacing);
    for (int i = 0; i < keys.size(); ++i) {
        const QString &key = keys.at(i);
        QAbstractButton *button = nullptr;
        if (key == numberKeys::eraseKey) {
            auto *erase = new MyIconButton({.icon = Icons::backspace, .onTap = onErase}, this);
            screen::translated(erase, [erase] { erase->setAccessibleName(Lang::get(QStringLiteral("erase"))); });
            button = erase;
        } else {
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
        button->setFixedSize(shape.keySize, shape.keySize);
        grid->addWidget(button, i / shape.columns, i % shape.columns);
        m_buttons.append(button);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QAbstractButton *NumberKeysCommon::button(const QString &key) const
{
    const qsizetype index = m_keys.indexOf(key);
    return index < 0 ? nullptr : m_buttons.at(index);
}
