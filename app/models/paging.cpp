#include "models/paging.h"

#include "core/json.h"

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
