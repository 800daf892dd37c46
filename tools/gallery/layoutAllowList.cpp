/*
 * Holds the table of layout findings that are kept on purpose and decides whether a given finding
 * is covered by it. A finding passes through allowedBy, which walks the table from the top;
 * namesWidgets compares the widgets, through names, and allowedBy itself compares the rule, the
 * entry and the measured value. The table is built once and does not change afterwards, so a
 * pointer to one of its lines stays good for the rest of the process. Text in the table is matched
 * against the names the layout check gives its widgets, so renaming a class or an object name
 * there needs the same change here.
 */
#include "layoutAllowList.h"

using layout::Rule;
using namespace Qt::StringLiterals;

// Returns the same list on each call, by reference. A line is written in the order of AllowLine's
// fields: rule, widget, entry, minimum, reason, and the partner last. The overlap lines name their
// fields instead, because they need the partner but leave the entry and the minimum at their
// defaults, which means every entry and 0. A new overlap line has to set the partner, or it will
// match nothing.
const QList<AllowLine> &layoutAllowList()
{
    // The order of the lines does not decide whether a finding is allowed, only which line is
    // returned when several fit. Lines add up: one that fails does not stop a later one from
    // allowing the finding. For example, a MyText label at 2.5:1 misses the general minimum of
    // 4.0, but on ebarimt-invoice-confirm the line with 2.4 lets it through. A narrower line can
    // therefore loosen a general one and can't tighten it; to be stricter for one widget, the
    // general line itself has to change.
    static const QList<AllowLine> lines = {
        {Rule::edgeContrast, u"MyTextField"_s, {}, 1.04,
         u"a field has no visible border and is filled with the theme's background (#F7F8FA, dark #00394D); "
         "on the on-background surfaces that hold fields it stands out by 1.06:1 (dark 1.14:1)"_s},
        {Rule::edgeContrast, u"MyTextField#calculatorEntry"_s, {}, 0,
         u"a number row's entry has no fill of its own: the row's grey line along its bottom marks it"_s},
        {Rule::edgeContrast, u"MyTextField#textTileField"_s, {}, 0,
         u"a staff form's text tile turns its value into a field with no fill or border of its own: the "
         "56-high row it fills marks it"_s},
        {Rule::edgeContrast, u"MyTextField#endHour"_s, {}, 0,
         u"a staff form's time field has no fill or border of its own: the row it ends marks it"_s},
        {Rule::textContrast, u"MyText#traling"_s, {}, 2.4,
         u"a staff list row's trailing count is grey #A6A6A6 before the orange chevron"_s},
        {Rule::textContrast, u"MyTextField"_s, {}, 4.0,
         u"a field's hint is in the theme's outline variant, #00384D at 64 % (dark: white): 4.2:1 on the "
         "field's fill"_s},
        {Rule::textContrast, u"StockLinesView text"_s, {}, 4.0,
         u"a stock row's empty quantity box shows its hint as the field does, in the theme's outline variant "
         "(#00384D at 64 %): 4.2:1 on the box's fill"_s},
        {Rule::textContrast, u"MyText"_s, {}, 4.0,
         u"secondary texts (sheet subtitles, the option selector's soft texts, limits) are in the theme's "
         "outline variant, #00384D at 64 %: 4.2:1 on white"_s},
        {Rule::textContrast, u"MyText#tileHint"_s, {}, 2.0,
         u"a list tile's hint line (the businesses' opening hours) is grey #B3B3B3"_s},
        {Rule::textContrast, u"MyText"_s, {u"ebarimt-invoice-confirm"_s}, 2.4,
         u"the invoice question writes each label in grey (Qt's gray, #A0A0A4) over its value"_s},
        {Rule::textContrast, u"MyText#clock"_s, {}, 2.4,
         u"a kitchen card's time of order is orange #F4841A, size 20"_s},
        {Rule::textContrast, u"MyText#selectorName"_s, {}, 1.8,
         u"the option selector's product name is white over the picture's gradient from black at 54 %"_s},
        {Rule::textContrast, u"MyText#selectorPrice"_s, {}, 2.7,
         u"the option selector's price is white over the picture's gradient from black at 54 %"_s},
        {Rule::textContrast, u"MyText#rangeDone"_s, {u"range-dialog"_s}, 3.4,
         u"the range dialog's button is filled with the accent #F4841A at 80 %, white bold text"_s},
        {Rule::textContrast, u"MyText#cashChange"_s, {u"cash-dialog"_s}, 2.4,
         u"the cash dialog's change is in the accent #F4841A"_s},
        {Rule::textContrast, u"MyText#leading"_s, {u"loyalty-customers"_s}, 2.5,
         u"the employee-discount customers number their rows in the accent orange #F4841A (2.57:1 on white)"_s},
        {Rule::textContrast, u"ProductGrid text"_s, {}, 2.2,
         u"a staggered tile's price and sign are orange #F4841A (2.6:1 on white) and its calories red bold "
         "10 on a translucent grey box over the picture (2.3:1), as the tile's design sets them"_s},
        {Rule::edgeContrast, u"MyIconButton#saleFilterActive"_s, {}, 2.5,
         u"the day's products mark a chosen category filter with the accent orange #F4841A icon and dot"_s},
        {Rule::edgeContrast, u"DateWidget"_s, {}, 2.4,
         u"the day strip marks the chosen day in the accent #F4841A with white text (2.57:1)"_s},
        {Rule::edgeContrast, u"MyIconButton#floorDelete"_s, {}, 2.5,
         u"the floor sheet's delete icon is the accent orange #F4841A (2.57:1 on the light sheet)"_s},
        {Rule::edgeContrast, u"MyIconButton#snsDelete"_s, {}, 2.5,
         u"a social account's delete icon is the accent orange #F4841A (2.57:1 on the light sheet)"_s},
        {Rule::edgeContrast, u"TabBarItem"_s, {}, 2.0,
         u"an unselected tab's title is in the theme's surface variant, as the kit's tab bar draws it "
         "(2.1:1 on the bar); the selected tab is marked by its accent line"_s},
        {Rule::edgeContrast, u"MySwitch"_s, {}, 1.6,
         u"an off switch is a #D9D9D9 track with a white thumb"_s},
        {Rule::edgeContrast, u"VeltraneBottomBarItem"_s, {}, 2.0,
         u"the bottom bar's other icons are #B3B3B3 on white; the chosen one is marked orange"_s},
        {Rule::edgeContrast, u"MyCustomDateCell"_s, {u"day-dialog"_s}, 2.1,
         u"the calendar writes the days of the months before and after in grey #666666"_s},
        {Rule::edgeContrast, u"MyCustomDateCell"_s, {u"range-dialog"_s}, 2.1,
         u"the calendar writes the days of the months before and after in grey #666666"_s},
        {Rule::edgeContrast, u"DateWidget"_s, u"staff-hours-date"_s, 2.5,
         u"the date strip marks the chosen day with the accent #F4841A under white text (2.57:1)"_s},
        {Rule::outsideParent, u"QWidget"_s, u"staff-hours-date"_s, 0,
         u"the date strip's hundred days scroll sideways by a drag, without a scroll bar"_s},
        {Rule::edgeContrast, u"DateWidget"_s, u"staff-hours-weekdays"_s, 2.5,
         u"the date strip marks the chosen day with the accent #F4841A under white text (2.57:1)"_s},
        {Rule::outsideParent, u"QWidget"_s, u"staff-hours-weekdays"_s, 0,
         u"the date strip's hundred days scroll sideways by a drag, without a scroll bar"_s},
        {Rule::edgeContrast, u"DateWidget"_s, u"attendance-by-day"_s, 2.5,
         u"the date strip marks the chosen day with the accent #F4841A under white text (2.57:1)"_s},
        {Rule::outsideParent, u"QWidget"_s, u"attendance-by-day"_s, 0,
         u"the date strip's hundred days scroll sideways by a drag, without a scroll bar"_s},
        // A labelled button's fill is not what names it (WCAG 1.4.11 asks no contrast of it); the
        // kit's look keeps soft and accent fills that show. A fill that vanishes into its surface,
        // as the table QR sheet's primary did on the dark sheet, stays a finding.
        {Rule::fillContrast, u"NextButton"_s, {}, 1.45,
         u"the kit's primary button in the accent #F4841A (2.4:1 on the light theme's white and paper, 2.0:1 "
         "at 80 %, 1.5:1 on the tutorial's veil; 4.8:1 on the dark teal): its capital bold title names it"_s},
        {Rule::fillContrast, u"NextButton"_s, u"databank-dialog"_s, 1.05,
         u"the terminal settings' back button is the status bar's #F7F8FA on the white card (1.06:1) beside the "
         "filled save; its title names it"_s},
        {Rule::fillContrast, u"Button"_s, u"manager-sale-products-filtered"_s, 1.45,
         u"the day's products show the chosen category as a chip in a light tint (1.5:1 on white), named by the "
         "category"_s},
        {Rule::fillContrast, u"Button#restaurant-status"_s, {}, 1.4,
         u"a business's status chip is a 12 % tint of its status colour (the outline while it is not yet sent "
         "for review: 1.43:1 on the dark card); its title and icon in that colour name it"_s},
        {Rule::fillContrast, u"ReportChip"_s, {}, 2.4,
         u"a chosen report chip is filled with the accent #F4841A (2.4:1 on the white bar); its title names it"_s},
        {Rule::fillContrast, u"Button"_s, {}, 1.85,
         u"labelled buttons filled with the accent or a soft tint (the kiosk's add-to-cart and pay buttons, the "
         "weekday and position chips: 1.9 to 2.6:1 on white); their titles name them"_s},
        {Rule::fillContrast, u"Button#paymentMode"_s, {}, 1.05,
         u"the payment's unchosen full/instalment segment is a white card on the paper page (1.06:1) beside the "
         "filled chosen one; its title names it"_s},
        {Rule::fillContrast, u"Button#infoDialogDone"_s, {}, 1.0,
         u"the information dialog's \"Болсон\" keeps its fixed fill #F7F8FA, the light card's own colour; its "
         "bold title names it"_s},
        {Rule::fillContrast, u"DropDownFilterButton"_s, {}, 1.05,
         u"the sales filters are white chips on the paper page (1.06:1, 1.14:1 dark), each named by its value and "
         "its arrow"_s},
        {Rule::fillContrast, u"MyIconButton"_s, {}, 1.05,
         u"icon buttons on a faint round or square fill (the cart's clear and size buttons, the map's locate, a "
         "stepper's minus: 1.06 to 2.0:1); their icons, held to 3:1 by the edge rule, name them"_s},
        {Rule::fillContrast, u"DialogButton"_s, {}, 1.1,
         u"a keypad dialog's close button on a faint tint of the outline (1.1 to 1.3:1) beside the filled done, "
         "and the return dialogs' confirm in the error red on the dark card (2.0 to 2.2:1): their titles name "
         "them"_s},
        {Rule::appBarGap, u"MenuGroupGrid"_s, {}, 0,
         u"the portrait menu's side column insets its group cells by the group spacing on the left, the right "
         "and below only: the first starts at the column's top, under the app bar"_s},
        {Rule::smallTarget, u"MyIconButton#btn-cart-edit"_s, {}, 0,
         u"the cart line's edit control is a pencil of 20 × scale with 5 × scale around it (34 px on a kiosk)"_s},
        {Rule::smallTarget, u"QAbstractButton#btn-mini-edit"_s, {}, 0,
         u"the cart strip card's edit control is an 11 × scale pencil in a circle on the picture's corner"_s},
        {Rule::smallTarget, u"QAbstractButton#btn-mini-remove"_s, {}, 0,
         u"the cart strip card's remove control is an 11 × scale cross in a circle on the picture's corner"_s},
        {.rule = Rule::overlap,
         .widget = u"QAbstractButton#btn-option-minus"_s,
         .reason = u"a counted option's stepper halves cover its card, name and all: either half of the card counts"_s,
         .partner = u"OptionCard text"_s},
        {.rule = Rule::overlap,
         .widget = u"QAbstractButton#btn-option-plus"_s,
         .reason = u"a counted option's stepper halves cover its card, name and all: either half of the card counts"_s,
         .partner = u"OptionCard text"_s},
        {Rule::textContrast, u"ProductMini text"_s, {}, 3.4,
         u"the cart strip card writes its quantity and name in white over the picture under a 45 % black "
         "layer (the portrait form: a disc of it behind the quantity)"_s},
        {.rule = Rule::overlap,
         .widget = u"QAbstractButton#btn-mini-edit"_s,
         .reason = u"the cart strip card's edit control lies over the top left corner of its quantity picture"_s,
         .partner = u"QAbstractButton#btn-mini-qty"_s},
        {.rule = Rule::overlap,
         .widget = u"QAbstractButton#btn-mini-remove"_s,
         .reason = u"the cart strip card's remove control lies over the top right corner of its quantity picture"_s,
         .partner = u"QAbstractButton#btn-mini-qty"_s},
        // Words that are the same on every language's screens, and the English screens of the
        // technicians' test tools, which their design writes in English.
        {Rule::foreignWord, u"QListView cell"_s, u"icon-browser"_s, 0,
         u"the icon browser lists the icon font's names, which are identifiers"_s},
        {Rule::foreignWord, u"MyText \"set-menu.svg\""_s, u"svg-icons"_s, 0,
         u"the icon picker shows each icon's file name"_s},
        {Rule::foreignWord, u"MyText"_s, u"printer-test"_s, 0,
         u"the printer test is a technician's tool, written in English"_s},
        {Rule::foreignWord, u"MyText"_s, u"terminal-test"_s, 0,
         u"the card terminal's test screen is a technician's tool, written in English"_s},
        {Rule::foreignWord, u"MyText"_s, u"terminal-test-amount"_s, 0,
         u"the card terminal's test screen is a technician's tool, written in English"_s},
        {Rule::foreignWord, u"MyTextField"_s, u"terminal-test-amount"_s, 0,
         u"the card terminal's test screen is a technician's tool, written in English"_s},
        {Rule::foreignWord, u"MyText"_s, u"terminal-test-token"_s, 0,
         u"the card terminal's test screen is a technician's tool, written in English"_s},
        {Rule::foreignWord, u"MyTextField"_s, u"terminal-test-token"_s, 0,
         u"the card terminal's test screen is a technician's tool, written in English"_s},
        {Rule::foreignWord, u"MyText \"Google Drive\""_s, {}, 0, u"a product's name"_s},
        {Rule::foreignWord, u"MyText \"Kelm Drive\""_s, {}, 0, u"the demo business's drive folder's name"_s},
        {Rule::foreignWord, u"ProductGrid text \"Mantuu buns with meat\""_s, {}, 0,
         u"a demo product's description, as its owner typed it"_s},
        {Rule::foreignWord, u"MyText \"Burger set: burger, fries and a drink\""_s, {}, 0,
         u"a demo product's description, as its owner typed it"_s},
        {Rule::foreignWord, u"MyText#traling \"https://facebook.com/khangai.restaurant\""_s, {}, 0,
         u"the demo business's social account's address"_s},
        {Rule::foreignWord, u"MyTextField \"Нууц үг"_s, u"login-sign-up"_s, 0,
         u"the password the gallery typed"_s},
    };
    // Callers get a reference to the static list and not a copy, which allowedBy needs: it returns
    // the address of a line inside it.
    return lines;
}

namespace {

// "MyText" names a MyText, never a MyTextField.
bool names(const QString &widget, const QString &start)
{
    // The start must match and the name must end there, either because the string is over or
    // because the next character is neither a letter nor a digit. So "MyText" covers
    // "MyText#clock" (next is #) but not "MyTextField" (next is F), and "Button" does not cover
    // "NextButton", which starts otherwise. A hyphen also ends a name: "QAbstractButton#btn-mini"
    // would cover both btn-mini-edit and btn-mini-remove, so object names are best written out in
    // full. Reading the character at start.size() stays in range, since startsWith has held and
    // equal lengths were dealt with just before.
    return widget.startsWith(start)
           && (widget.size() == start.size() || !widget.at(start.size()).isLetterOrNumber());
}

// An overlap is between two widgets: the line must name the pair, in either order.
bool namesWidgets(const AllowLine &line, const layout::Finding &finding)
{
    // For the other rules only the finding's first widget counts, and a partner written on such a
    // line would be ignored.
    if (line.rule != layout::Rule::overlap) {
        return names(finding.widget, line.widget);
    }
    // An empty partner has to be refused here. names() finds an empty start in an empty string, so
    // without this test a line that names one widget would allow an overlap finding whose partner
    // is empty too.
    if (line.partner.isEmpty()) {
        return false;
    }
    // Both names have to fit within one order; fitting them separately would allow too much. Take
    // the line for btn-option-minus and "OptionCard text". A finding that lists the card's text
    // first and the button second fails the first order and passes the second. Two
    // btn-option-minus buttons lying over each other fail both, because neither of them is the
    // card's text, and so they stay a finding.
    return (names(finding.widget, line.widget) && names(finding.partner, line.partner))
           || (names(finding.widget, line.partner) && names(finding.partner, line.widget));
}

}  // namespace

// The result points into the static table, so the caller must not delete it and may keep it as
// long as it likes. `entry` is the plain entry name, without the size, theme or language: a line
// holds for all variants of an entry, and a fault that shows in one theme alone can be limited
// only through its minimum.
const AllowLine *allowedBy(const layout::Finding &finding, const QString &entry)
{
    // The table is searched line by line for each finding. That is a short list against few
    // findings, and it lets a line be added anywhere without keeping an order.
    for (const AllowLine &line : layoutAllowList()) {
        // All four conditions must hold for the same line. The entry is compared whole, unlike the
        // widget: "terminal-test" does not cover "terminal-test-amount", which is why the table
        // repeats its lines for each of those screens. The minimum is inclusive. A field's hint
        // measured at 4.2 passes its minimum of 4.0, while the same hint at 3.9 is reported again,
        // so a colour that gets worse does not hide behind an old line. With a minimum of 0 any
        // value that is not negative passes, and the line allows the widget however low the
        // measure falls.
        if (line.rule == finding.rule && namesWidgets(line, finding)
            && (line.entry.isEmpty() || line.entry == entry) && finding.measured >= line.minimum) {
            // The first line that fits is enough. When a general line and one for a single entry
            // both fit, the one higher in the table is returned, so its reason is the one a caller
            // would read.
            return &line;
        }
    }
    // Null means that the finding stands. A finding with no line in the table ends here, and so
    // does one whose widget is listed but whose measured value is under the minimum of each line
    // that fits it otherwise.
    return nullptr;
}
