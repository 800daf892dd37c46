#pragma once
// The small pieces the staff forms are built from. They hold nothing but what they show;
// changes go back to the host by callback. Their colours are the current theme's.

#include <QString>

class MyTextField;
class QWidget;

namespace common {

// The time field: "HH:mm" typed through the "ht:ms" mask, right-aligned, hint "00:00". When it
// loses the focus its text is completed (completeTime); gaining the focus changes nothing.
MyTextField *timeInput(QWidget *parent = nullptr);
// What a time field's text becomes when the field is left: "" → "00:00", "7" → "07:00",
// "14" → "14:00", "14:" → "14:00", "14:3" → "14:03"; five characters stay.
QString completeTime(const QString &typed);

}  // namespace common
