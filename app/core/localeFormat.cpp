/*
 * Formats dates with ICU in the language given at construction. A skeleton is first turned into
 * the language's best pattern, and all formatting then goes through pattern(), which the weekday
 * names use too.
 */
#include "core/localeFormat.h"

#include "localize/currentLanguage.h"

#include <QDateTime>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

icu::UnicodeString toIcu(QStringView text)
{
    // QString and ICU both hold UTF-16, so the units are copied without conversion.
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Noon UTC of the day, formatted in UTC: the same day whatever the machine's zone.
UDate noonOf(QDate date)
{
    return UDate(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
}

icu::Locale localeOf(const QString &language)
{
    return icu::Locale(language.toLatin1().constData());
}

}  // namespace

LocaleFormat::LocaleFormat(const QString &language) : m_language(language) {}

LocaleFormat::LocaleFormat() : LocaleFormat(currentLanguageCode()) {}

QString LocaleFormat::pattern(QDate date, QStringView pattern) const
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(toIcu(pattern), localeOf(m_language), status);
    if (U_FAILURE(status)) {
        // A pattern ICU rejects still gives a readable date, such as 2024-05-01.
        return date.toString(Qt::ISODate);
    }
    // Must match the UTC of noonOf(): in a zone 13 hours ahead, noon UTC would already be the next
    // day.
    format.setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString text;
    format.format(noonOf(date), text);
    return fromIcu(text);
}

QString LocaleFormat::skeleton(QDate date, QStringView skeleton) const
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(localeOf(m_language), status));
    if (U_FAILURE(status)) {
        // Without a generator the skeleton serves as the pattern: right fields, but in the order
        // written.
        return pattern(date, skeleton);
    }
    const QString best = fromIcu(generator->getBestPattern(toIcu(skeleton), status));
    return U_FAILURE(status) ? pattern(date, skeleton) : pattern(date, best);
}

// Uses the number as a day of January 2024: 3 is the 3rd, a Wednesday, and 7 the 7th, a Sunday.
QString LocaleFormat::weekday(int dayOfWeek) const
{
    // 1 January 2024 was a Monday.
    return pattern(QDate(2024, 1, dayOfWeek), u"E");
}

QStringList LocaleFormat::weekdays() const
{
    QStringList names;
    for (int day = 1; day <= 7; ++day) {
        names.append(weekday(day));
    }
    return names;
}
