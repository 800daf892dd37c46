#pragma once
// Dates in the words and order of a language, from ICU's locale data: the month title of the
// calendar ("2024 оны 5-р сар" in Mongolian, "May 2024" in English), years and weekday names.
// QLocale's own month and weekday names differ from what the screens were drawn for, so every
// month and weekday name goes through here.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

class LocaleFormat {
public:
    // `language`: a language code such as "mn" or "en"; by default the interface language.
    explicit LocaleFormat(const QString &language);
    LocaleFormat();

    // `date` by a skeleton such as "yMMM": the fields asked for, in the language's own order.
    QString skeleton(QDate date, QStringView skeleton) const;
    // `date` by a pattern such as "y" or "E", taken as it stands.
    QString pattern(QDate date, QStringView pattern) const;
    // The short name ("E") of a weekday, Monday = 1 … Sunday = 7.
    QString weekday(int dayOfWeek) const;
    // The short weekday names, Monday first.
    QStringList weekdays() const;

private:
    QString m_language;
};
