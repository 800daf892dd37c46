/*
 * Checks passwords and phone numbers, converts durations between text and microseconds, and clears
 * away a preferences file that cannot be parsed. parseDuration splits the text at ":" and reads it
 * from the right, with helpers that answer none for a part that is malformed or too large.
 */
#include "core/utils.h"

#include "core/preferences.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

namespace {

// Anchored at the very end, so that a trailing line break does not pass as "$".
QRegularExpression wholeText(const QString &pattern)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// Parts beyond these bounds could not be added up in 64-bit microseconds.
constexpr qint64 maxHours = 833'333'333;
// The three bounds come to about 3e18 microseconds each, so the largest sum is about 9e18, below
// the signed 64-bit limit of 9.22e18.
constexpr qint64 maxMinutes = 50'000'000'000;
constexpr double maxSeconds = 3e12;

std::optional<qint64> wholePart(QStringView part, qint64 bound)
{
    bool ok = false;
    const qint64 value = part.trimmed().toLongLong(&ok);
    // Both signs are accepted, as durationToString writes negative parts.
    if (!ok || value > bound || value < -bound) {
        return std::nullopt;
    }
    return value;
}

std::optional<qint64> secondsPart(QStringView part)
{
    bool ok = false;
    const double seconds = part.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || std::abs(seconds) > maxSeconds) {
        return std::nullopt;
    }
    return std::llround(seconds * 1e6);
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

bool Utils::validatePassword(const QString &text)
{
    // The lookaheads consume nothing, so the three kinds of character may stand in any order and
    // the length is still counted from the start.
    static const QRegularExpression password =
        wholeText(QStringLiteral("^(?=.*?[A-Z])(?=.*?[a-z])(?=.*?[0-9]).{8,}$"));
    return password.match(text).hasMatch();
}

bool Utils::validatePhone(const QString &text)
{
    static const QRegularExpression phone = wholeText(QStringLiteral("^(?:[+0]9)?[0-9]{8}$"));
    return phone.match(text).hasMatch();
}

Parsed<std::chrono::microseconds> Utils::parseDuration(const std::optional<QString> &text)
{
    using namespace std::chrono;
    if (!text) {
        return microseconds::zero();
    }
    // Views, not copies: a kitchen event reads a duration on each of its rows.
    const QList<QStringView> parts = QStringView(*text).split(u':');
    // The last part exists even without a ":". "1:30" gives 90 seconds, and minutes may pass 59:
    // "1:90:00" is two and a half hours. An empty text has one empty part and fails, unlike a
    // missing one.
    const auto seconds = secondsPart(parts.last());
    const auto minutes = parts.size() > 1 ? wholePart(parts.at(parts.size() - 2), maxMinutes) : 0;
    const auto hours = parts.size() > 2 ? wholePart(parts.at(parts.size() - 3), maxHours) : 0;
    // A part left out is 0 and a part that could not be read is none, so only the latter fails
    // here.
    if (!seconds || !minutes || !hours) {
        return ParseError{QString(), QStringLiteral("expected a duration (hours:minutes:seconds), "
                                                    "found \"%1\"").arg(*text)};
    }
    return duration_cast<microseconds>(std::chrono::hours(*hours) + std::chrono::minutes(*minutes))
        + microseconds(*seconds);
}

QString Utils::durationToString(std::chrono::microseconds duration)
{
    using namespace std::chrono;
    // Each part keeps its own sign, so a negative duration reads back as itself.
    const auto h = duration_cast<hours>(duration);
    const auto m = duration_cast<minutes>(duration - h);
    // -90 seconds give 0, -1 and -30, written "00:-1:-30", which parses back to -90. A fraction of
    // a second is cut off.
    const auto s = duration_cast<seconds>(duration - h - m);
    return twoDigits(h.count()) + QLatin1Char(':') + twoDigits(m.count()) + QLatin1Char(':')
        + twoDigits(s.count());
}

void Utils::recoverCorruptedSharedPreferences()
{
    recoverCorruptedSharedPreferences(Preferences::defaultPath());
}

void Utils::recoverCorruptedSharedPreferences(const QString &path)
{
    QFile file(path);
    // A missing file needs nothing, and one that cannot be opened is left in place, as its content
    // is unknown.
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray text = file.readAll();
    file.close();
    // Broken JSON yields a null document, which is no object either; "[]" is removed as well,
    // while "{}" stays.
    if (text.isEmpty() || !QJsonDocument::fromJson(text).isObject()) {
        qWarning().noquote() << "preferences: removing the unreadable" << path;
        file.remove();
    }
}
