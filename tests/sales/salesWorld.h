#pragma once
// The sales screens' world: the manager's world with a back office that keeps a list of sales,
// pages them as "member/sales/paging" asks (status, type and search filter them) and answers
// "member/sale/get" from them.

#include "managerWorld.h"

#include <QJsonArray>
#include <QJsonObject>

namespace salesTest {

// A sale of branch "b-1" from the records' sample, with `changes` over it.
QJsonObject saleJson(const QString &id, const QJsonObject &changes = {});
QJsonObject pageJson(const QJsonArray &items, int page, int pageSize, int totalItems);

class SalesWorld : public managerTest::ManagerWorld {
public:
    explicit SalesWorld(AppMode mode = AppMode::manager, QSize size = QSize(1080, 1600));

    // `count` sales "s1"... numbered from 1, each `changes` over the sample.
    void addSales(int count, const QJsonObject &changes = {});

    QJsonArray sales;
    // The query of the last sales page asked.
    QByteArray lastQuery() const;
    int pageRequests() const;
};

}  // namespace salesTest
