#pragma once
// The page header that the back office sends with every paged list.

#include "core/parsed.h"

#include <QJsonObject>

struct Paging {
    // The header of the empty page that a paged answer without data stands for.
    int totalItems = 0;
    int pageSize = 5;
    int currentPage = 1;  // counted from 1
    int totalPages = 1;

    static Parsed<Paging> fromJson(const QJsonObject &json);
};
