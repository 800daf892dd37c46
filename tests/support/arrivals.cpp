/*
 * Turns the requests a fake office recorded into lines of text that explain a wrong count.
 * arrivedTimes() compares the count and, when it differs, warns with what arrivals() tells. That
 * text comes from told(), a line per request, which asks timing() about each one when it has the
 * office's notes; arrivals() then adds the requests that never came and what meanwhile() found on
 * other routes. Everything is read from the office and nothing in it is changed, so the calls can
 * be repeated.
 */
#include "support/arrivals.h"

#include <QStringList>
#include <QtDebug>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

using std::chrono::milliseconds;

// Enough of what else arrived to see the reads between two sends.
constexpr qsizetype mostBetween = 8;

QString seconds(milliseconds at)
{
    // Milliseconds are shown as seconds with three decimals, so 1204 ms reads "1.204 s" and no
    // precision is lost.
    return QString::number(double(at.count()) / 1000.0, 'f', 3) + u" s"_s;
}

QString target(const RecordedRequest &request)
{
    return QString::fromLatin1(request.method) + u' ' + request.path;
}

// How the route's request `number` stood against the program's giving up on it, when a test
// noted that.
QString timing(const FakeBackOffice &office, const RecordedRequest &request, qsizetype number, bool *late)
{
    // Numbers count from 1 in the order of arrival, matching those given to noteGivenUp().
    const std::optional<FakeBackOffice::GivenUp> givenUp = office.givenUp(request.method, request.path, number);
    *late = givenUp && !givenUp->arrived;
    if (!givenUp) {
        return {};
    }
    // A request noted as missing at 1192 ms that arrives at 1204 ms reads "0.012 s after"; one
    // already there when the program gave up has the subtraction turned round, so both differences
    // come out positive.
    return *late ? u", %1 after the program had given up on it: it came late"_s.arg(seconds(request.arrived - givenUp->at))
                 : u", its answer lost: the program gave up on it %1 later"_s.arg(seconds(givenUp->at - request.arrived));
}

// The requests of other routes that came between the first and the last of `route`.
QString meanwhile(const FakeBackOffice &office, const QList<RecordedRequest> &route)
{
    // One request, or none, spans no interval in which others could have come.
    if (route.size() < 2) {
        return {};
    }
    QStringList others;
    qsizetype more = 0;
    for (const RecordedRequest &request : office.requests()) {
        // Both ends count, so another route's request in the same millisecond as the first or last
        // is still told.
        const bool between = request.arrived >= route.first().arrived && request.arrived <= route.last().arrived;
        if (!between || (request.method == route.first().method && request.path == route.first().path)) {
            continue;
        }
        if (others.size() < mostBetween) {
            others << target(request) + u" at "_s + seconds(request.arrived);
        } else {
            // Past the limit requests are only counted: ten others give eight entries and "and 2
            // more".
            ++more;
        }
    }
    if (others.isEmpty()) {
        return {};
    }
    return u"\n  meanwhile: "_s + others.join(u"; "_s) + (more > 0 ? u" and %1 more"_s.arg(more) : QString());
}

// The requests, a line each; with `notes`, the office they reached, all of one route there, in
// order: it knows when the program gave up on them.
QStringList told(const QList<RecordedRequest> &sent, const FakeBackOffice *notes)
{
    QStringList lines;
    QList<bool> late;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const RecordedRequest &request = sent.at(i);
        bool cameLate = false;
        QString line = u"  #%1 %2 at %3"_s.arg(i + 1).arg(target(request), seconds(request.arrived));
        if (notes) {
            line += timing(*notes, request, i + 1, &cameLate);
        }
        // Only the requests before this one are searched, and the earliest match is named. Headers
        // are not compared, so a resend with different headers still counts as the same request.
        const auto earlier = std::find_if(sent.cbegin(), sent.cbegin() + i, [&request](const RecordedRequest &before) {
            return before.method == request.method && before.path == request.path && before.query == request.query
                   && before.body == request.body;
        });
        if (earlier != sent.cbegin() + i) {
            const qsizetype first = earlier - sent.cbegin();
            // late already holds an entry for each earlier request, so the index found is within
            // it. A repeat after a late first one is told apart from a plain second send.
            line += late.at(first) ? u", the query and body of #%1 again, after #%1 came late"_s.arg(first + 1)
                                   : u", the query and body of #%1 again: a second send"_s.arg(first + 1);
        }
        late.append(cameLate);
        lines << line;
    }
    return lines;
}

}  // namespace

QString arrivals(const QList<RecordedRequest> &sent)
{
    // Without an office there are no notes, so no line speaks of giving up and a repeat always
    // reads as a second send.
    return told(sent, nullptr).join(u'\n');
}

QString arrivals(const FakeBackOffice &office, const QByteArray &method, const QString &path)
{
    const QList<RecordedRequest> route = office.requests(method, path);
    QStringList lines = told(route, &office);
    // Requests that never came have no record, only a note, so the numbers after the last arrival
    // are tried until one has none. With two arrived and notes for 3 and 4, both are told; a note
    // for 5 alone would not be reached.
    qsizetype missing = route.size() + 1;
    while (const std::optional<FakeBackOffice::GivenUp> givenUp = office.givenUp(method, path, missing)) {
        lines << u"  #%1 never came: the program gave up on it at %2"_s.arg(missing).arg(seconds(givenUp->at));
        ++missing;
    }
    return lines.join(u'\n') + meanwhile(office, route);
}

bool arrivedTimes(const FakeBackOffice &office, const QByteArray &method, const QString &path, qsizetype times)
{
    const qsizetype count = office.requests(method, path).size();
    if (count == times) {
        return true;
    }
    // noquote() keeps the line breaks and the quotes of the text as they are.
    qWarning().noquote() << u"%1 %2 %3 arrived, not %4:\n"_s.arg(QString::fromLatin1(method), path)
                                    .arg(count)
                                    .arg(times)
                                + arrivals(office, method, path);
    return false;
}

}  // namespace kelmtest
