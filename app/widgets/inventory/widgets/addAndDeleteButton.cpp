/*
 * Lays out an add and a delete button that run the caller's callbacks. The constructor does all
 * the work: each callback is moved into its button, and the theme colours are read once, at that
 * moment. The layout makes both buttons children of the widget, so the pointers the accessors
 * return are valid only as long as it lives.
 */
#include "widgets/inventory/widgets/addAndDeleteButton.h"

#include "components/buttons/button.h"
#include "components/icons/icons.h"
#include "core/colorContrast.h"
#include "core/theme.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

AddAndDeleteButton::AddAndDeleteButton(std::function<void()> onAdd, std::function<void()> onDelete,
                                       const QString &addCaption, QMargins spacing, QWidget *parent)
    : QWidget(parent)
{
    m_add = new Button(std::move(onAdd), {.title = addCaption,
                                          .backgroundColor = Theme::colors().onSecondary,
                                          // White, unless the fill is too light for it (dark theme).
                                          .fontColor = readableOn(Theme::colors().onSecondary, Qt::white,
                                                                  kitColors::brand),
                                          .mainAxisAlignment = MainAxisAlignment::center});
    m_delete = new Button(std::move(onDelete), {.title = u"Устгах"_s,
                                                .leadingIcon = Icons::trash,
                                                .mainAxisAlignment = MainAxisAlignment::center,
                                                .borderColor = Theme::colors().outline,
                                                .borderWidth = 1,
                                                .borderStyle = BorderStyle::solid});
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(spacing);
    row->setSpacing(16);
    // Equal stretch shares the width evenly: at 360 wide with the default margins, 360 - 32 - 16
    // leaves 312, so 156 for each button.
    row->addWidget(m_add, 1);
    row->addWidget(m_delete, 1);
}
