#pragma once
// The small pieces the staff forms are built from: the masked time field, a padded label, a
// switch row and a value row. They hold nothing but what they show; changes go back to the host by callback.
// Their colours are the current theme's.

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class DefaultTile;
class MyText;
class MyTextField;
class QWidget;

namespace common {

// The time field: "HH:mm" typed through the "ht:ms" mask, right-aligned, hint "00:00". When it
// loses the focus its text is completed (completeTime); gaining the focus changes nothing.
// `filled`: a padded field on the theme's background, for a form of fields rather than rows.
MyTextField *timeInput(QWidget *parent = nullptr, bool filled = false);
// What a time field's text becomes when the field is left: "" → "00:00", "7" → "07:00",
// "14" → "14:00", "14:" → "14:00", "14:3" → "14:03"; five characters stay.
QString completeTime(const QString &typed);

struct LooseTextOptions {
    int bottom = 0;
    std::optional<QColor> fontColor{};  // none: the theme's outline variant
    QFont::Weight fontWeight = QFont::Light;
    int left = 18;
};

// A label at size 16 padded by `left`, `top` and `bottom`.
QWidget *looseText(const QString &text, int top, const LooseTextOptions &options = {});

// A standard row titled `title` with a switch showing `value` at its end; a toggle hands the
// new value to `onChanged`.
DefaultTile *tileSwitch(const QString &title, bool value, std::function<void(bool)> onChanged,
                        int radius = 8);

// A standard row titled `title` with a value text at its end (a TileTrailingText named
// `title` + "Value", empty at first) in `valueWidth`; a tap calls `onTap` when there is one.
DefaultTile *tileValue(const QString &title, qreal valueWidth, std::function<void()> onTap,
                       bool showTrailingIcon);

}  // namespace common
