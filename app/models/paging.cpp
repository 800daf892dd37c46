/*
 * Reads the page header and pages of businesses, requests such a page, and picks the page numbers
 * for a pager bar.
 */
#include "models/paging.h"

#include "core/json.h"
#include "core/myTextFormats.h"
#include "core/utils.h"
#include "models/apiRequest.h"

#include <algorithm>

using namespace Qt::StringLiterals;

Parsed<Paging> Paging::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    Paging paging;
    paging.totalItems = r.required<int>("totalItems");
    paging.pageSize = r.required<int>("pageSize");
    paging.currentPage = r.required<int>("currentPage");
    paging.totalPages = r.required<int>("totalPages");
    return r.finish(paging);
}

QList<int> Paging::pages() const
{
    constexpr int shown = 5;
    // Without this case the next branch would ask for the range 1 to 0.
    if (totalPages == 0) {
        return {1};
    }
    // Near the start the window is pinned to page 1; centring on page 2 would begin it at 0.
    if (totalPages <= shown || currentPage <= 3) {
        return ExtendedInt::upTo(1, std::min(totalPages, shown));
    }
    // Two after the current page, moved back so as not to pass the last page.
    const int last = std::min(currentPage + 2, totalPages);
    // Here there are at least 6 pages and the current one is 4 or later, so the window starts at 2
    // or above. Of 10 pages, page 5 gives 3 to 7, and page 9 gives 6 to 10.
    return ExtendedInt::upTo(last - shown + 1, last);
}

Parsed<MasterPublicPaging> MasterPublicPaging::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    MasterPublicPaging page;
    page.paging = r.required<Paging>("paging");
    page.items = r.defaulted<QList<MasterPublic>>("items", {});
    return r.finish(std::move(page));
}

QCoro::Task<MyResult> MasterPublicPaging::request(int page, const QString &search)
{
    return Utils::request(utils::myUrl(u"masters/paging"_s,
                                       apiRequest::query({{u"page"_s, QString::number(page)},
                                                          {u"count"_s, u"20"_s},
                                                          {u"search"_s, search}})));
}

Parsed<MasterPublicPaging> dataToMasterPublicPaging(const MyResult &result)
{
    return result.dataToObject<MasterPublicPaging>();
}
