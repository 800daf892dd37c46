/*
 * Builds the input pieces of the staff forms and completes half-typed times. The time field
 * carries an event filter that passes its text through completeTime when the focus leaves, so a
 * host should read the text after that to get a full time. The other functions put a label, a
 * switch or a value text into a padded box or a standard row and pass the host's callbacks on.
 */
#include "widgets/common/staff/staffCommon.h"

#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/inputMasks.h"
#include "core/theme.h"

#include <QEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int timeLength = 5;  // "HH:mm"

// Completes the field's text whenever the field loses the focus.
class TimeCompletion : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false in every case so that the field still handles the focus loss itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            // The cast is unchecked and holds because timeInput installs this filter on a
            // MyTextField; do not install it on another kind of widget.
            auto *field = static_cast<MyTextField *>(watched);
            const QString completed = common::completeTime(field->text());
            // A text that is already complete is not set again, which spares the field a needless
            // change.
            if (completed != field->text()) {
                field->setText(completed);
            }
        }
        return false;
    }
};

}  // namespace

namespace common {

MyTextField *timeInput(QWidget *parent, bool filled)
{
    auto *field = new MyTextField(u"00:00"_s,
                                  {.contentPadding = filled ? QMargins(16, 12, 16, 12) : QMargins(),
                                   .filled = filled,
                                   .inputFormatter = utils::inputTimeMask(),
                                   .keyboardType = KeyboardKind::number,
                                   .maxLength = timeLength,
                                   .textAlign = Qt::AlignRight},
                                  parent);
    field->setObjectName(u"endHour"_s);
    // The filter is a child of the field, so it lives exactly as long as the field needs it.
    field->installEventFilter(new TimeCompletion(field));
    return field;
}

// Goes by length alone and does not look at the digits. It relies on the mask to put the colon in
// third place: three characters are taken as "14:" and four as "14:3".
QString completeTime(const QString &typed)
{
    switch (typed.size()) {
    case 0:
        return u"00:00"_s;
    case 1:
        return u'0' + typed + u":00"_s;
    case 2:
        return typed + u":00"_s;
    case 3:
        return typed + u"00"_s;
    case 4:
        // One minute digit is the second of two.
        return typed.left(3) + u'0' + typed.right(1);
    default:
        return typed;
    }
}

QWidget *looseText(const QString &text, int top, const LooseTextOptions &options)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(options.left, top, 0, options.bottom);
    auto *label = new MyText(text, {.fontWeight = options.fontWeight, .fontSize = 16,
                                    .color = options.fontColor.value_or(Theme::colors().outlineVariant)});
    // Only the default colour follows a theme change; a colour given by the caller stays. The
    // label is the connection's context, so the connection ends when the label is destroyed.
    if (!options.fontColor) {
        QObject::connect(&Theme::instance(), &Theme::changed, label,
                         [label] { label->setColor(Theme::colors().outlineVariant); });
    }
    layout->addWidget(label);
    return box;
}

DefaultTile *tileSwitch(const QString &title, bool value, std::function<void(bool)> onChanged,
                        int radius)
{
    // The switch takes its accessible name from the row's title, as it has no text of its own, and
    // the row reserves just the width the switch asks for.
    auto *toggle = new MySwitch(value, std::move(onChanged));
    toggle->setAccessibleName(title);
    return new DefaultTile({.title = title,
                            .trailing = toggle,
                            .trailingWidth = qreal(toggle->sizeHint().width()),
                            .borderRadius = {qreal(radius), qreal(radius), qreal(radius), qreal(radius)}});
}

DefaultTile *tileValue(const QString &title, qreal valueWidth, std::function<void()> onTap,
                       bool showTrailingIcon)
{
    auto *value = new TileTrailingText(QString());
    // The name is derived from the title as passed in, so a host that finds the value text by name
    // must use the very same title, including its language.
    value->setObjectName(title + QStringLiteral("Value"));
    return new DefaultTile({.title = title,
                            .trailing = value,
                            .trailingWidth = valueWidth,
                            .onTap = std::move(onTap),
                            .showTrailingIcon = showTrailingIcon});
}

}  // namespace common
