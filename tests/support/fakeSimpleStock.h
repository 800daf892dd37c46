#pragma once
// A branch's simple stock on the fake back office: the business's products with a balance per
// branch, the documents that change them (purchases, losses, movements, counts), and the
// members' rights per branch. Creating, editing and deleting a document changes the balances
// as the back office does (an edit takes the old lines back and applies the new ones; a count
// sets the balances of its lines once it is finished). Every change is checked against the
// signed-in member's rights in its branch: a refused one answers a failure envelope and changes
// nothing. A kind's list is read with the history right or the kind's own. Tests seed it and
// read it back; the sandbox serves its demo stock through it.
//
//     FakeSimpleStock stock;
//     stock.addBranch(u"b-1"_s, u"Төв"_s);
//     stock.setProducts({{u"p-1"_s, u"Americano"_s, {}}});
//     stock.setBalance(u"b-1"_s, u"p-1"_s, 5);
//     stock.addMember(u"b-1"_s, {{"branchMemberId", "bm-1"}, {"isEnabled", true}, ...}, true);
//     stock.install(office);

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace kelmtest {

class FakeBackOffice;
struct FakeResponse;
struct RecordedRequest;

class FakeSimpleStock {
public:
    enum class Kind { purchase, loss, movement, count };

    struct Product {
        QString id;
        QString name;
        QString imageUrl;  // empty: none
    };
    // A line as a document is made: the product and its quantity and price.
    struct Line {
        QString productId;
        double qty = 0;
        double price = 0;
    };

    static constexpr auto refusal = "Танд энэ үйлдлийг хийх эрх алга";

    // Serves the routes under "simpleInventory/" on `office`; the stock must outlive them.
    void install(FakeBackOffice &office);

    void addBranch(const QString &branchId, const QString &name);
    // The business's products, in the order balances list them.
    void setProducts(QList<Product> products);
    void setBalance(const QString &branchId, const QString &productId, double balance);
    double balance(const QString &branchId, const QString &productId) const;

    // A member with its rights ("branchMemberId", "memberName", the six rights of the rights
    // screen and "canManagePermissions"); `mine` makes it the signed-in member of the branch.
    void addMember(const QString &branchId, const QJsonObject &member, bool mine = false);
    // The signed-in member's rights in the branch, as "permission/mine" answers them.
    QJsonObject myRights(const QString &branchId) const;
    void setMyRights(const QString &branchId, const QJsonObject &rights);
    QJsonObject member(const QString &branchId, const QString &memberId) const;

    // A document made as the app makes it, at `date` (rights are not asked); its id.
    QString addDocument(Kind kind, const QString &branchId, const QList<Line> &lines,
                        const QDateTime &date, const QString &toBranchId = QString());
    // A count of the products at their balances, finished with the counted quantities when
    // `counted` gives them (in the products' order); its id.
    QString addCount(const QString &branchId, const QStringList &productIds, const QDateTime &date,
                     const QList<double> &counted = {});
    // The branch's documents of a kind as the history lists send them, newest first.
    QJsonArray documents(Kind kind, const QString &branchId) const;

private:
    struct StoredLine {
        QString id;
        QString productId;
        double qty = 0;
        double price = 0;
        double systemQty = 0;
        double countedQty = 0;
    };
    struct Document {
        Kind kind = Kind::purchase;
        QString id;
        QString branchId;    // a movement's source
        QString toBranchId;  // movements
        QDateTime date;
        QString note;
        bool isFinalized = false;
        QList<StoredLine> lines;
    };
    struct Branch {
        QString id;
        QString name;
        QHash<QString, double> balances;
        QList<QJsonObject> members;
        QString mineId;
    };

    Branch *branch(const QString &id);
    const Branch *branch(const QString &id) const;
    Document *document(const QString &id);
    bool allows(const QString &branchId, const char *right) const;
    QString productName(const QString &productId) const;
    QJsonObject documentJson(const Document &document) const;
    // Adds (+1) or takes back (-1) what a document did to the balances.
    void apply(const Document &document, int sign);
    QList<StoredLine> storedLines(const QList<Line> &lines);
    QString nextId(const QString &prefix);

    FakeResponse list(Kind kind, const RecordedRequest &request) const;
    FakeResponse create(Kind kind, const RecordedRequest &request);
    FakeResponse update(Kind kind, const RecordedRequest &request);
    FakeResponse remove(Kind kind, const RecordedRequest &request);
    FakeResponse createCount(const RecordedRequest &request);
    FakeResponse countItem(const RecordedRequest &request);
    FakeResponse finalize(const RecordedRequest &request);
    FakeResponse setPermission(const RecordedRequest &request);

    QList<Branch> m_branches;
    QList<Product> m_products;
    QList<Document> m_documents;  // oldest first
    int m_nextId = 1;
};

}  // namespace kelmtest
