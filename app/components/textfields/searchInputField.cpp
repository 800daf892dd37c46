/*
 * Wraps a text field as a search box with an icon in front and a clear button that shows only
 * while there is text. Typing reaches the caller's handler through the field; a tap on the clear
 * button calls the same handler from here.
 */
#include "components/textfields/searchInputField.h"

#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "components/textfields/fieldIcon.h"
#include "localize/lang.h"

#include <QVBoxLayout>

namespace {

MyTextFieldOptions searchInputLook(const SearchInputOptions &options)
{
    // At a text scale of 1 the height is 24 + 12 + 12 = 48, the same as the icon's.
    return {.contentPadding = QMargins(16, 12, 16, 12),
            .fillRole = &ColorScheme::onBackground,
            .inputBorder = {.focusedColor = Theme::colors().onSecondary},
            .keyboardType = KeyboardKind::text,
            .onChanged = options.onChanged,
            .prefixIcon = new FieldIcon(Icons::search, 24, QSize(48, 48),
                                        [] { return Theme::colors().outline; })};
}

}  // namespace

SearchInputField::SearchInputField(const SearchInputOptions &options, QWidget *parent)
    : QWidget(parent),
      m_field(new MyTextField(options.hint, searchInputLook(options), this)),
      m_onChanged(options.onChanged)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(options.padding);
    box->addWidget(m_field);
    // Giving the wrapper the focus puts the cursor in the field.
    setFocusProxy(m_field);
    if (options.hint.isEmpty()) {
        screen::translated(m_field, [field = m_field] {
            field->setPlaceholderText(Lang::get(QStringLiteral("search")));
            field->setAccessibleName(field->placeholderText());
        });
    }
    // makeClear() runs at once, inside this call, so m_field must be set by now.
    m_field->setClearButton([this] { return makeClear(); });
}

// Null while the field is empty, since the button is then taken out of the suffix place.
MyIconButton *SearchInputField::clearButton() const
{
    return qobject_cast<MyIconButton *>(m_field->suffixIcon());
}

QWidget *SearchInputField::makeClear()
{
    auto *clear = new MyIconButton({.icon = Icons::clear,
                                    .iconColor = FieldIcon::faded(),
                                    .iconSize = 20,
                                    .padding = QMargins(14, 14, 14, 14),
                                    .onTap = [this] {
                                        // clear() does not emit textEdited, which the field's own
                                        // handler listens to, so the handler is called by hand
                                        // below. The button is hidden by this, not deleted.
                                        m_field->clear();
                                        m_field->setFocus();
                                        if (m_onChanged) {
                                            m_onChanged(QString());
                                        }
                                    }});
    screen::translated(clear, [clear] { clear->setAccessibleName(Lang::get(QStringLiteral("clear"))); });
    return clear;
}
