#pragma once
// A sale (an order) as the back office keeps it, with its lines, the payment methods offered,
// the payments made and the fiscal receipts issued; the bodies that create and change it; the
// values that screens derive from it; and its requests.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "models/paging.h"

#include <QColor>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

// Payment type numbers of the back office that the program gives meaning to; the back office
// numbers them 0 to 24, and 1 to 5, 11 and 18 have no flow here.
namespace paymentTypes {
inline constexpr int unavailable = 0;  // out of use or under repair
inline constexpr int hiPay = 6;
inline constexpr int toki = 7;
inline constexpr int device = 8;  // a method run on a device of the branch
inline constexpr int card = 9;    // a card payment the cashier confirms
inline constexpr int cash = 10;
inline constexpr int qpay = 12;
inline constexpr int socialPay = 13;
inline constexpr int giftCard = 14;
inline constexpr int wallet = 15;
inline constexpr int golomtCard = 16;
inline constexpr int coupon = 17;
inline constexpr int pass = 19;  // the pass app's fixed link
inline constexpr int employeeCode = 20;
inline constexpr int account = 21;
inline constexpr int credit = 22;
inline constexpr int digiPay = 23;
inline constexpr int bankCard = 24;
inline constexpr int last = 24;
}  // namespace paymentTypes

// The sale in progress on this device: dialogs fill these, and the cart and payment screens copy
// them into the sale before it is created. One copy for the whole process (currentSale.cpp).
QString currentTableNo();
void setCurrentTableNo(const QString &tableNo);
std::optional<int> currentCustomerNo();
void setCurrentCustomerNo(std::optional<int> customerNo);
QString currentInvoiceAccountCode();
void setCurrentInvoiceAccountCode(const QString &code);
QString currentInvoiceAccountName();
void setCurrentInvoiceAccountName(const QString &name);
// Empties both invoice account values: a stale account must not reach a later sale.
void forgetInvoiceAccount();

struct MemberSaleItem {
    QString id;  // the server's line id, or the cart's row id for a line made here
    QString memberSaleId;
    std::optional<QDateTime> date;
    QString productId;
    QString itemName;
    std::optional<QString> imageUrl;
    QString groupId;
    QString categoryId;  // not in the JSON; set when a line is made from a product
    double price = 0;
    double discountPercent = 0;
    double discountedPrice = 0;
    double qty = 0;
    double priceTotal = 0;
    OrderStatus orderStatus = OrderStatus::none;
    bool toTake = false;
    double returnedQty = 0;  // counted negative by the back office
    std::optional<QString> parentId;
    std::optional<QString> setId;
    std::optional<QString> subSetId;

    static Parsed<MemberSaleItem> fromJson(const QJsonObject &json);

    QString statusName() const;
    // Only a manager returns lines, and only what is left of them.
    bool isCanReturn() const;

    // The single-return body; "branchId" only when one is given.
    OrderedJson toReturnMap(int qty, const QString &note,
                            const std::optional<QString> &branchId) const;

    static QCoro::Task<MyResult> requestReturn(const MemberSaleItem &item, int qty,
                                               const std::optional<QString> &branchId,
                                               const QString &note);
    // `items`: one {"saleItemId", "qty", "note"} per line returned.
    static QCoro::Task<MyResult> requestReturnBulk(const QString &saleId, const QString &note,
                                                   const OrderedJson &items,
                                                   const std::optional<QString> &branchId);
};

struct MemberSalePayment {
    QString id;
    double price = 0;
    std::optional<QDateTime> date;
    int paymentType = 0;
    QString paymentTypeName;

    static Parsed<MemberSalePayment> fromJson(const QJsonObject &json);

    // Undoes a payment of a sale.
    static QCoro::Task<MyResult> requestReturn(const QString &paymentId, const QString &saleId);
};

struct MemberSalePaymentMethod {
    QString id;
    int paymentType = 0;
    QString name;
    std::optional<QString> imgUrl;

    static Parsed<MemberSalePaymentMethod> fromJson(const QJsonObject &json);

    // What the given payments (a sale's) paid with this method so far.
    double pricePaid(const QList<MemberSalePayment> &payments) const;
};

// A fiscal receipt of the national e-receipt system. The amounts are decimal texts as the
// e-receipt system gives them.
struct MemberSalePosApi {
    QString amount;
    QString lottery;
    QString qrData;
    QString billType;
    QString customerNo;
    QString customerName;
    QString billId;
    QString merchantId;
    QString vat;
    QString cityTax;
    std::optional<QDateTime> date;
    bool success = false;
    bool isReturned = false;

    // A receipt the e-receipt system refused reads as an empty one, whatever else it holds.
    static Parsed<MemberSalePosApi> fromJson(const QJsonObject &json);
};

struct MemberSale {
    QString id;  // empty until the server has created the sale
    int no = 0;
    int dayNo = 0;
    std::optional<QString> tableNo;
    std::optional<int> customerNo = 0;
    int saleDeviceType = 0;
    int printCount = 1;
    std::optional<QString> masterName;
    std::optional<QString> masterLogoUrl;
    QString branchId;
    std::optional<QString> branchName;
    std::optional<QString> memberAddressName;
    std::optional<QDateTime> date;  // none until created
    std::chrono::microseconds arrivalTime{0};  // pickup time of day; zero for none
    OrderType orderType = OrderType::restaurant;
    double price = 0;
    double priceService = 0;
    double voucherPercent = 0;
    double pricePay = 0;
    double pricePaid = 0;
    OrderStatus orderStatus = OrderStatus::pending;
    bool isPrint = false;
    EbarimtType posApiBillType = EbarimtType::person;
    std::optional<QString> posApiCustomerName;
    std::optional<QString> posApiCustomerNo;
    std::optional<double> latitude;  // the delivery point; none for a sale built here
    std::optional<double> longitude;
    // The back office sent the point: the coordinates above are not the stand-in of a sale
    // without one.
    bool pointSent = false;
    std::optional<QString> bankAccountNo;
    QList<MemberSaleItem> items;
    QList<MemberSalePaymentMethod> paymentMethods;
    QList<MemberSalePayment> payments;
    QList<MemberSalePosApi> posapis;

    static Parsed<MemberSale> fromJson(const QJsonObject &json);

    // The create body.
    OrderedJson toMap() const;
    // The line bodies of the create and add-lines requests.
    static OrderedJson toMapItems(const QList<MemberSaleItem> &items);
    static OrderedJson toMapPay(const QString &saleId, const QString &branchId, int paymentType,
                                double amount);
    static OrderedJson toMapUpdateEbarimtInfo(const QString &saleId, int type, const QString &name,
                                              const QString &no, const QString &code);

    double cashAmount() const;
    double nonCashAmount() const;
    // What was paid other than by employee code.
    double getDiscountedPrice() const;
    // A kiosk prints the receipt of its own paid sales by itself.
    bool isCanPrint() const;
    bool isBuildVat() const;
    bool isEbarimtCompleted() const;
    // The branch's VIP tables ("1, 2 ,3") and whether it has a room charge, from the current
    // branch; true when `currentTableNo` is one of them.
    static bool isVipTableUsed(const QString &vipTable, bool hasRoomCharge);
    // A VIP sale being built that the server does not have yet.
    bool isNewVip() const;
    std::optional<MemberSalePosApi> firstPosApi() const;
    QString statusName() const;
    QString typeName() const;
    QColor statusColor() const;

    // Ends the sale in progress on this device: the values that dialogs filled are emptied
    // (the customer number stays) and the cart starts anew, or, after a cancelled payment,
    // the sale keeps its lines and loses its number.
    static QCoro::Task<void> clear(bool paymentCancelled = false);
    // What the holders do when it ends (a new cart, the payment hub leaving the sale); the root
    // view installs it (installMemberHooks), so the record does not reach up to them.
    using ClearHook = std::function<QCoro::Task<void>(bool paymentCancelled)>;
    static void setClearHook(ClearHook hook);

    static QCoro::Task<MyResult> requestCreate(const MemberSale &sale);
    static QCoro::Task<MyResult> requestAddSaleItems(const QString &saleId,
                                                     const QList<MemberSaleItem> &items);
    static QCoro::Task<MyResult> requestGet(const QString &saleId);
    // `body`: made by toMapPay.
    static QCoro::Task<MyResult> requestPay(const OrderedJson &body);
    static QCoro::Task<MyResult> requestUseEmployeeCode(const QString &saleId, const QString &code);
    static QCoro::Task<MyResult> requestCancel(const QString &saleId);
    static QCoro::Task<MyResult> requestCombine(const QStringList &saleIds, const QString &tableNo);
    static QCoro::Task<MyResult> requestTableChange(const QString &saleId, const QString &tableNo);
    static QCoro::Task<MyResult> requestUpdateTableNo(const QString &saleId,
                                                      const QString &tableNo);
    // `type`: the index of an EbarimtType.
    static QCoro::Task<MyResult> requestUpdateEbarimtInfo(const QString &saleId, int type,
                                                          const QString &name, const QString &no,
                                                          const QString &code = QString());
    static QCoro::Task<MyResult> requestEbarimtTakeAgain(const QString &saleId);
};

struct MemberSalesPaging {
    Paging paging;
    QList<MemberSale> items;

    static Parsed<MemberSalesPaging> fromJson(const QJsonObject &json);

    // `date`: the sales list's date preset (0 all days ... 8 previous year); `status` and `type`:
    // 0 for all, else the OrderStatus / OrderType index.
    static QCoro::Task<MyResult> request(const std::optional<QString> &branchId, int count,
                                         int date, int page, int status, int type,
                                         const QString &search = QString());
    // The query of `request`.
    static QString query(const std::optional<QString> &branchId, int count, int date, int page,
                         int status, int type, const QString &search);
};

// None when there is no data.
Parsed<std::optional<MemberSale>> dataToMemberSale(const MyResult &result);
// No data gives one empty page of size 5.
Parsed<MemberSalesPaging> dataToMemberSalesPaging(const MyResult &result);
