/*
 * Reads one listed business from JSON and words its opening state and hours for the moment of the
 * call.
 */
#include "models/masterPublic.h"

#include "core/clock.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"
#include "models/durationJson.h"
#include "models/pickupTime.h"

using namespace Qt::StringLiterals;

Parsed<MasterPublic> MasterPublic::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    MasterPublic master;
    master.id = r.nullable<QString>("id");
    master.name = r.nullable<QString>("name");
    master.hint = r.nullable<QString>("hint");
    master.logoUrl = r.nullable<QString>("logoUrl");
    master.openHour = json::readDuration(r, "openHour");
    master.closeHour = json::readDuration(r, "closeHour");
    return r.finish(std::move(master));
}

QString MasterPublic::times() const
{
    using namespace std::chrono;
    const QString open = ExtendedDuration::toHHmm(openHour);
    const QString close = ExtendedDuration::toHHmm(closeHour);
    // The printed texts are compared, so two absent hours, both zero, also match and the business
    // reads open without hours.
    if (open == close) {
        return Lang::get(u"open"_s);
    }
    // The clock to the minute, compared in whole seconds.
    const auto now = duration_cast<seconds>(TimeOfDayExtension::toDuration(Clock::now().time()));
    // Both ends count as open: with 09:00-22:00, the clock at 22:00 still reads open and at 22:01
    // closed.
    const bool closed
        = now < duration_cast<seconds>(openHour) || now > duration_cast<seconds>(closeHour);
    return (closed ? Lang::get(u"closed"_s) : Lang::get(u"open"_s)) + u" | "_s + open + u'-' + close;
}
