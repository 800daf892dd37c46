/*
 * Puts a search field where other bars have their title. The public constructor creates the field
 * first, so that the private one can both wrap it for the frame and keep it in m_field. The clear
 * button is not built with the bar: the field gets a function that makes one, and clearButton()
 * looks up whatever the field holds at that moment.
 */
#include "components/appBars/searchAppBar.h"

#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "components/textfields/fieldIcon.h"
#include "components/textfields/myTextField.h"
#include "localize/lang.h"

#include <QHBoxLayout>

namespace {

MyTextField *searchBarField(const SearchAppBarOptions &options)
{
    // The same radius serves the four corners here and, through m_radius, the clear button.
    const utils::CornerRadii radii{options.borderRadius, options.borderRadius,
                                   options.borderRadius, options.borderRadius};
    auto *field = new MyTextField(
        QString(), {.action = TextInputAction::search,
                    .contentPadding = QMargins(24, 8, 24, 8),
                    .cursorWidth = 1,
                    .inputBorder = {.radii = radii},
                    .labelFontSize = 14,
                    .maxLength = SearchAppBar::maxSearchLength,
                    .onChanged = options.onChanged,
                    .prefixIcon = new FieldIcon(Icons::search, 24, QSize(40, 40),
                                                [] { return Theme::colors().outline; })});
    field->setFixedHeight(SearchAppBar::fieldHeight);
    screen::translated(field, [field] {
        field->setPlaceholderText(Lang::get(QStringLiteral("search")));
        // Copies the placeholder just set, so this must stay after it for the spoken name to be in
        // the same language.
        field->setAccessibleName(field->placeholderText());
    });
    return field;
}

// Asks for all the room the bar has: the field is as wide as the bar allows.
class SearchBarTitle : public QWidget {
public:
    // The width is Qt's largest widget size, a wish that the bar's layout cuts down to the room it
    // has.
    QSize sizeHint() const override { return {QWIDGETSIZE_MAX, SearchAppBar::fieldHeight}; }
};

QWidget *searchBarTitle(MyTextField *field, const QMargins &margin)
{
    constexpr int spaceBeforeTitle = 8;
    auto *title = new SearchBarTitle;
    auto *box = new QHBoxLayout(title);
    // The two margins add up side by side: the default input margin (0, 0, 8, 0) gives (8, 0, 8,
    // 0).
    box->setContentsMargins(margin + QMargins(spaceBeforeTitle, 0, 0, 0));
    box->addWidget(field);
    return title;
}

}  // namespace

SearchAppBar::SearchAppBar(const SearchAppBarOptions &options, QWidget *parent)
    : SearchAppBar(searchBarField(options), options, parent)
{
}

SearchAppBar::SearchAppBar(MyTextField *field, const SearchAppBarOptions &options, QWidget *parent)
    : AppBarFrame({.title = searchBarTitle(field, options.inputMargin),
                   .actions = options.actions,
                   .backButton = options.backButton,
                   .showBackButton = options.showBackButton,
                   .elevation = options.elevation},
                  parent),
      m_field(field),
      m_onClear(options.onClear),
      m_radius(options.borderRadius)
{
    // The function uses m_onClear and m_radius when it runs, which is why the bar keeps them after
    // the options are gone.
    m_field->setClearButton([this] { return makeClear(); });
}

// The cast gives null both for an empty suffix and for one that is not a MyIconButton.
MyIconButton *SearchAppBar::clearButton() const
{
    return qobject_cast<MyIconButton *>(m_field->suffixIcon());
}

// Makes a new button at each call, with the theme's background colour as it is at that moment.
QWidget *SearchAppBar::makeClear()
{
    auto *clear = new MyIconButton({.icon = Icons::clear,
                                    .padding = QMargins(8, 8, 8, 8),
                                    .onTap = [this] {
                                        // A clear action replaces the emptying of the field: with
                                        // one set, the text stays unless the action itself clears
                                        // it.
                                        if (m_onClear) {
                                            m_onClear();
                                        } else {
                                            m_field->clear();
                                        }
                                    },
                                    .backgroundColor = Theme::colors().background,
                                    .borderRadius = m_radius});
    screen::translated(clear, [clear] { clear->setAccessibleName(Lang::get(QStringLiteral("clear"))); });
    return clear;
}
