#pragma once
// An in-memory catalogue on the fake back office: each business's product groups, categories,
// adding types and products, and what each branch changes of a product (shown or hidden, price
// and bonus, sale window). Lists answer what is stored, in stored order; creating, updating and
// deleting change it as the back office would (a new record gets an id), and the office records
// every request. Tests seed it and read it back; the sandbox serves its demo catalogue through
// it, so the owner's edits stay for the run.
//
//     FakeCatalogue catalogue;
//     catalogue.setRecords(FakeCatalogue::Kind::group, u"m-1"_s, groups);
//     catalogue.install(office);
//     ... the sheet renumbers ...
//     QCOMPARE(catalogue.records(FakeCatalogue::Kind::group, u"m-1"_s).at(0)["order"], 0);

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace kelmtest {

class FakeBackOffice;

class FakeCatalogue {
public:
    enum class Kind { group, category, type };

    // Serves the catalogue's routes on `office`; the catalogue must outlive its routes.
    void install(FakeBackOffice &office);

    // The records of one business, in stored order (categories of every group).
    QJsonArray records(Kind kind, const QString &masterId) const;
    void setRecords(Kind kind, const QString &masterId, const QJsonArray &records);

    // The products of one business, as the back office lists them.
    QJsonArray products(const QString &masterId) const;
    void setProducts(const QString &masterId, const QJsonArray &products);
    // The business's products as that branch sells them: the branch's changes over each.
    QJsonArray branchProducts(const QString &masterId, const QString &branchId) const;
    // One product as that branch sells it; an empty object when there is no such product.
    QJsonObject branchProduct(const QString &branchId, const QString &productId) const;

    // The business's branches ({"id", "name"}) that the product's branch rows list.
    void setBranches(const QString &masterId, const QJsonArray &branches);
    // Whether the branch sells the product, and the product's row in it ("matched", "price",
    // "isActive", "startTime", "endTime"), as product/branches answers it.
    void setSold(const QString &branchId, const QString &productId, bool sold);
    bool isSold(const QString &branchId, const QString &productId) const;
    // The product's daily window in that branch, in seconds after midnight (none: no window).
    void setWindow(const QString &branchId, const QString &productId, std::optional<int> start, std::optional<int> end);
    QJsonObject branchRow(const QString &masterId, const QJsonObject &branch, const QString &productId) const;

    // The option links of one business, in stored order. A created link is named after its
    // parent and option products (names, pictures, the option's adding type); an update takes
    // the body's settings.
    QJsonArray links(const QString &masterId) const;
    void setLinks(const QString &masterId, const QJsonArray &links);
    // The product limits of one adding type, in stored order; a created limit carries its
    // product's name and the type's own range.
    QJsonArray limits(const QString &typeId) const;
    void setLimits(const QString &typeId, const QJsonArray &limits);

private:
    struct Stored {
        QString masterId;
        QJsonObject record;
    };

    QList<Stored> &table(Kind kind);
    const QList<Stored> &table(Kind kind) const;
    void installKind(FakeBackOffice &office, Kind kind, const QString &listPath,
                     const QString &recordPath);
    void installBranchProducts(FakeBackOffice &office);
    void installProducts(FakeBackOffice &office);
    void installProductBranches(FakeBackOffice &office);
    void installLinks(FakeBackOffice &office);
    void installLimits(FakeBackOffice &office);
    // A product body as the back office keeps it: the names of its group, category and adding
    // type from their ids, a picture sent in "imageBase64" stored and served at "imageUrl", and
    // on an update (`before`: the stored record) the picture's address the body does not carry.
    QJsonObject keptProduct(FakeBackOffice &office, QJsonObject record, const QJsonObject &before);
    // The stored product with that id; empty when there is none.
    QJsonObject productOf(const QString &productId) const;
    // Updates the stored row with the body's id by the body's fields; the stored row, empty
    // when no row has that id.
    static QJsonObject merge(QList<Stored> &rows, const QJsonObject &body);
    // Puts `changes` over the branch's view of the product with that id and of every product
    // of the group with that id; how many products that was.
    int changeBranchProducts(const QString &branchId, const QString &id, const QJsonObject &changes);

    QList<Stored> m_groups;
    QList<Stored> m_categories;
    QList<Stored> m_types;
    QList<Stored> m_products;
    QList<Stored> m_links;   // by business id
    QList<Stored> m_limits;  // by adding type id
    // What each branch changed of a product, by branch id and then product id.
    QHash<QString, QHash<QString, QJsonObject>> m_branchChanges;
    QHash<QString, QJsonArray> m_branches;       // by business id
    QHash<QString, QSet<QString>> m_sold;         // product ids by branch id
    int m_nextId = 1;
};

}  // namespace kelmtest
