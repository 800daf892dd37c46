#include "widgets/inventory/widgets/customDropDownWidget.h"

#include "components/widgets/myText.h"
#include "core/theme.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CustomDropdownField::CustomDropdownField(bool enabled, const QString &label, int current, const QStringList &values,
                                         std::function<void(int)> onChanged, Look look, QWidget *parent)
    : QWidget(parent), m_box(new QComboBox)
{
    for (const QString &value : values) {
        m_box->addItem(shownName(value));
    }
    // The style's menu delegate ignores the item rule: choices stay a finger high with this one.
    m_box->setItemDelegate(new QStyledItemDelegate(m_box));
    m_box->setCurrentIndex(current);
    m_box->setEnabled(enabled);
    m_box->setAccessibleName(label);
    m_box->setStyleSheet(u"QComboBox { color: %1; border: none; border-bottom: 1px solid %2; border-radius: 0;"
                         u" padding: 6px 0; min-height: 28px;"
                         // A plain list below the field: the menu-like popup framed it in light bars.
                         u" combobox-popup: 0; }"
                         u"QComboBox QAbstractItemView { background: %3; color: %1; border: none; outline: 0; }"
                         u"QComboBox QAbstractItemView::item { min-height: 44px; padding: 0 8px; }"
                         u"QComboBox::drop-down { border: none; width: 24px; }"
                         // A field that cannot change shows no arrow at all (a narrowed box clipped it).
                         u"QComboBox::down-arrow:disabled { image: none; }"_s.arg(
                             look.text.name(), look.line.name(), Theme::colors().background.name()));
    connect(m_box, &QComboBox::activated, this, [onChanged = std::move(onChanged)](int index) { onChanged(index); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new MyText(label, {.fontSize = 12, .color = look.text}));
    column->addWidget(m_box);
}

QString CustomDropdownField::shownName(const QString &value)
{
    return value.mid(value.lastIndexOf(u'.') + 1);
}
