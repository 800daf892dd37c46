#pragma once
// The page header that the back office sends with every paged list, and one page of the public
// business list.

#include "core/myResult.h"
#include "core/parsed.h"
#include "models/masterPublic.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

struct Paging {
    // The header of the empty page that a paged answer without data stands for.
    int totalItems = 0;
    int pageSize = 5;
    int currentPage = 1;  // counted from 1
    int totalPages = 1;

    static Parsed<Paging> fromJson(const QJsonObject &json);

    // The page numbers the pager bar shows: at most five, around the current page and never
    // past the last one; [1] when there are no pages.
    QList<int> pages() const;
};

struct MasterPublicPaging {
    Paging paging;
    QList<MasterPublic> items;

    // "items" absent or null: no businesses.
    static Parsed<MasterPublicPaging> fromJson(const QJsonObject &json);

    // One page of 20 businesses whose names match the search text (empty: all).
    static QCoro::Task<MyResult> request(int page, const QString &search);
};

Parsed<MasterPublicPaging> dataToMasterPublicPaging(const MyResult &result);
