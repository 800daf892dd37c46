/*
 * Answers the requests for setting a sale's table number, for the list of group icons and for each
 * icon's SVG. The icon table drives both icon parts: one pass over it registers a route per
 * drawing and adds the matching entry to the list, so a new row needs no other change. The icon
 * answers are made once, at install time, and the table number handler keeps no state.
 */
#include "routes.h"
#include "signIns.h"

#include "support/fakeBackOffice.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace sandbox {

namespace {

// The group icons the demo offers: small drawings of our own on a 24 × 24 grid.
const std::pair<const char *, const char *> demoGroupIcons[] = {
    {"coffee", R"svg(<path d="M4 8h12v6a5 5 0 0 1-5 5H9a5 5 0 0 1-5-5z"/><path d="M16 9h2a2 2 0 0 1 0 4h-2" fill="none" stroke="#00394D" stroke-width="2"/>)svg"},
    {"tea", R"svg(<path d="M5 9h12l-1 7a4 4 0 0 1-4 3h-2a4 4 0 0 1-4-3z"/><rect x="10" y="3" width="2" height="5"/>)svg"},
    {"juice", R"svg(<path d="M7 6h10l-2 15H9z"/><rect x="12" y="1" width="2" height="6"/>)svg"},
    {"water", R"svg(<path d="M12 3c4 5 6 8 6 11a6 6 0 0 1-12 0c0-3 2-6 6-11z"/>)svg"},
    {"beer", R"svg(<rect x="6" y="7" width="9" height="13" rx="1"/><rect x="15" y="10" width="3" height="6" fill="none" stroke="#00394D" stroke-width="2"/><circle cx="9" cy="6" r="2"/><circle cx="12" cy="5" r="2"/>)svg"},
    {"wine", R"svg(<path d="M7 3h10v5a5 5 0 0 1-10 0z"/><rect x="11" y="13" width="2" height="6"/><rect x="8" y="19" width="8" height="2"/>)svg"},
    {"burger", R"svg(<path d="M4 11a8 6 0 0 1 16 0z"/><rect x="3" y="12" width="18" height="2" rx="1"/><rect x="4" y="15" width="16" height="4" rx="2"/>)svg"},
    {"pizza", R"svg(<path d="M3 6q9-5 18 0L12 21z"/><circle cx="10" cy="9" r="1.5" fill="#fff"/><circle cx="14" cy="12" r="1.5" fill="#fff"/>)svg"},
    {"soup", R"svg(<path d="M3 11h18a9 8 0 0 1-18 0z"/><path d="M9 3v5M13 3v5" stroke="#00394D" stroke-width="2"/>)svg"},
    {"salad", R"svg(<path d="M3 12h18a9 8 0 0 1-18 0z"/><circle cx="9" cy="9" r="3"/><circle cx="15" cy="9" r="3"/>)svg"},
    {"rice", R"svg(<path d="M4 12h16a8 7 0 0 1-16 0z"/><path d="M6 12a6 5 0 0 1 12 0z"/>)svg"},
    {"noodles", R"svg(<path d="M4 12h16a8 7 0 0 1-16 0z"/><path d="M8 11V3M11 11V3" stroke="#00394D" stroke-width="1.5"/>)svg"},
    {"dumpling", R"svg(<path d="M3 15a9 8 0 0 1 18 0z"/><path d="M7 10l1-3M12 8V5M17 10l-1-3" stroke="#00394D" stroke-width="1.5"/>)svg"},
    {"meat", R"svg(<ellipse cx="11" cy="11" rx="8" ry="6"/><rect x="16" y="15" width="6" height="2" transform="rotate(35 16 15)"/>)svg"},
    {"chicken", R"svg(<ellipse cx="10" cy="10" rx="7" ry="6"/><rect x="14" y="14" width="2" height="7" transform="rotate(-35 14 14)"/>)svg"},
    {"fish", R"svg(<ellipse cx="10" cy="12" rx="8" ry="5"/><path d="M16 12l6-5v10z"/>)svg"},
    {"egg", R"svg(<ellipse cx="12" cy="13" rx="6" ry="8"/>)svg"},
    {"bread", R"svg(<path d="M3 10a9 6 0 0 1 18 0v9H3z"/>)svg"},
    {"cake", R"svg(<rect x="4" y="11" width="16" height="9" rx="1"/><rect x="11" y="5" width="2" height="5"/><circle cx="12" cy="4" r="1.5"/>)svg"},
    {"cookie", R"svg(<circle cx="12" cy="12" r="9"/><circle cx="9" cy="9" r="1.5" fill="#fff"/><circle cx="15" cy="14" r="1.5" fill="#fff"/>)svg"},
    {"icecream", R"svg(<circle cx="12" cy="8" r="5"/><path d="M8 11h8l-4 11z"/>)svg"},
    {"candy", R"svg(<circle cx="12" cy="12" r="5"/><path d="M7 12L2 8v8zM17 12l5-4v8z"/>)svg"},
    {"fruit", R"svg(<circle cx="12" cy="14" r="7"/><rect x="11" y="3" width="2" height="5"/>)svg"},
    {"lemon", R"svg(<ellipse cx="12" cy="12" rx="9" ry="6"/>)svg"},
    {"carrot", R"svg(<path d="M6 18L18 6l-3 12z"/><path d="M18 6l3-3M17 5l1-4" stroke="#00394D" stroke-width="1.5"/>)svg"},
    {"pepper", R"svg(<path d="M4 18c8 2 14-4 14-12l2-2-1 3c-1 7-6 12-15 11z"/>)svg"},
    {"cheese", R"svg(<path d="M3 17V9l18-4v12z"/><circle cx="9" cy="13" r="1.5" fill="#fff"/>)svg"},
    {"milk", R"svg(<path d="M8 2h8v4l2 3v13H6V9l2-3z"/>)svg"},
    {"sandwich", R"svg(<path d="M3 18L21 6v12z"/>)svg"},
    {"set-menu", R"svg(<rect x="3" y="3" width="8" height="8" rx="2"/><rect x="13" y="3" width="8" height="8" rx="2"/><rect x="3" y="13" width="8" height="8" rx="2"/><rect x="13" y="13" width="8" height="8" rx="2"/>)svg"},
};

// Wraps a row's shapes in the root element, whose dark fill they inherit. A shape that needs
// another look sets its own: the line drawings name a stroke, and the holes in the cheese use a
// white fill. The rows are raw strings with an `svg` delimiter because a value such as rotate(35
// 16 15) is followed by a quote, which would end a plain raw string early.
QByteArray demoIconSvg(const char *shapes)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="#00394D">)" + QByteArray(shapes)
           + "</svg>";
}

}  // namespace

// Call this once the office can give its final addresses, since office.url() is read here and the
// results are stored in the list.
void installKitRoutes(FakeBackOffice &office)
{
    // Only checks that a table number was sent. No sale is looked up or changed, so any text that
    // is not empty gets the plain success answer.
    office.on("GET", u"member/sale/update/tableNo"_s, [](const RecordedRequest &request) {
        const QString tableNo = formValue(request.query, u"tableNo"_s);
        return tableNo.isEmpty() ? FakeResponse::error(u"Ширээний дугаар хоосон байна"_s) : FakeResponse::envelope();
    });
    QJsonArray icons;
    // The list keeps the table's order.
    for (const auto &[name, shapes] : demoGroupIcons) {
        // "coffee" becomes files/svg/coffee.svg. The name goes into the path as it stands, so
        // names should keep to letters and hyphens that need no escaping in an address.
        const QString path = u"files/svg/%1.svg"_s.arg(QLatin1String(name));
        office.on("GET", path, FakeResponse::raw(200, demoIconSvg(shapes), "image/svg+xml"));
        // The route is registered under the relative path, while the list gives the full address
        // of that same path, so a client can fetch it directly.
        icons.append(QJsonObject{{u"name"_s, QString::fromLatin1(name)}, {u"url"_s, office.url(path).toString()}});
    }
    // Registered after the loop because the answer is made from the array as it is now; icons
    // appended later would not appear in it.
    office.on("GET", u"svgs"_s, FakeResponse::envelope(icons));
}

}  // namespace sandbox
