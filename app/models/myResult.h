#pragma once
// The one result of every call that leaves the application: whether it worked, what to show the
// user when it did not, and the decoded payload. A call never throws at a screen; it completes
// with a MyResult.

#include "core/json.h"
#include "core/parsed.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct Member;
struct AddingType;
struct BranchProduct;
struct Menu;
struct MyImage;
struct Product;
struct ProductAddingTypeLimit;
struct ProductCategory;
struct ProductGroup;
struct ProductIngredGroup;
struct SubProduct;
struct MemberSale;
struct MemberSalesPaging;
struct Qpay;
struct SocialPay;
struct TokiInvoice;
struct HipayInvoice;
struct DigipayInvoice;
struct WalletModel;
struct EbarimtRegiserCheck;
struct Bank;
struct BankIban;
struct BankAccount;
struct GiftCardGroup;
struct Giftcard;
struct Device;
struct BranchMember;
struct Kiosk;
struct Section;
struct Branch;
struct BranchFloor;
struct DefaultTime;

struct MyResult {
    bool status = false;
    // 200 for a result read from an answer and for success; 0 for local failures.
    int statusCode = 0;
    // None differs from "": a present empty message is shown as it is.
    std::optional<QString> message;
    // Undefined or null is none.
    QJsonValue data;

    static MyResult success(const QString &message = QString());
    static MyResult error(const std::optional<QString> &message);
    // The answer envelope of the main API and of the local service.
    static Parsed<MyResult> fromJson(const QJsonValue &answer);

    // The message, or "<statusCode>-статустай алдаа гарлаа." when there is none.
    QString messageWS() const;
    bool hasData() const;

    // The typed getters dataToX are one line each over these, declared here with the record
    // forward-declared and defined beside the record's reader:
    //   Parsed<QList<Branch>> MyResult::dataToBranches() const { return dataToList<Branch>(); }

    // No data gives an empty list; otherwise every element, in order, read by T::fromJson.
    template <typename T>
    Parsed<QList<T>> dataToList() const
    {
        if (!hasData()) {
            return QList<T>();
        }
        return underData(json::readList<T>(data));
    }

    // No data gives the record's empty value T{}; otherwise data read by T::fromJson.
    template <typename T>
    Parsed<T> dataToObject() const
    {
        if (!hasData()) {
            return T();
        }
        return underData(json::read<T>(data));
    }

    // Like dataToObject, but no data gives none.
    template <typename T>
    Parsed<std::optional<T>> dataToOptional() const
    {
        if (!hasData()) {
            return std::optional<T>();
        }
        Parsed<T> record = dataToObject<T>();
        if (!record) {
            return record.error();
        }
        return std::optional<T>(std::move(record).value());
    }

    // Typed getters, each defined beside its record's reader.
    Parsed<Member> dataToMember() const;
    // None when there is no data.
    Parsed<std::optional<MemberSale>> dataToMemberSale() const;
    // No data gives one empty page of size 5.
    Parsed<MemberSalesPaging> dataToMemberSalesPaging() const;
    // No data gives an invoice with empty texts.
    Parsed<Qpay> dataToQpay() const;
    Parsed<SocialPay> dataToSocialPay() const;
    Parsed<TokiInvoice> dataToTokiInvoice() const;
    Parsed<HipayInvoice> dataToHipayInvoice() const;
    Parsed<DigipayInvoice> dataToDigiPayInvoice() const;
    Parsed<QList<WalletModel>> dataToWallets() const;
    // No data gives a company not found, with an empty name.
    Parsed<EbarimtRegiserCheck> dataToMerchantInfo() const;
    Parsed<QList<Bank>> dataToBanks() const;
    Parsed<BankIban> dataToBankIban() const;
    Parsed<QList<BankAccount>> dataToBankAccounts() const;
    Parsed<QList<GiftCardGroup>> dataToGiftcardGroup() const;
    Parsed<QList<Giftcard>> dataToGiftCards() const;

    // The catalogue and the branch menu. A single record's getter gives the record's empty
    // value for no data. `ownsBusiness`: Menu::fromJson.
    Parsed<QList<Product>> dataToProducts() const;
    Parsed<Product> dataToProduct() const;
    Parsed<QList<ProductGroup>> dataToProductGroups() const;
    Parsed<QList<ProductGroup>> dataToCategorys() const;
    Parsed<ProductGroup> dataToProductGroup() const;
    Parsed<QList<ProductCategory>> dataToProductCategories() const;
    Parsed<ProductCategory> dataToProductCategory() const;
    Parsed<QList<AddingType>> dataToAddingTypes() const;
    Parsed<AddingType> dataToAddingType() const;
    Parsed<QList<ProductAddingTypeLimit>> dataToProductAddingTypeLimits() const;
    Parsed<QList<SubProduct>> dataToSubProducts() const;
    Parsed<SubProduct> dataToSubProduct() const;
    Parsed<QList<BranchProduct>> dataToBranchProducts() const;
    Parsed<BranchProduct> dataToBranchProduct() const;
    Parsed<QList<ProductIngredGroup>> dataToProductIngredGroups() const;
    Parsed<QList<MyImage>> dataToMyImages() const;
    Parsed<MyImage> dataToMyImage() const;
    Parsed<Menu> dataToMenu(const std::function<bool()> &ownsBusiness = {}) const;

    // The device and its roles. A single record's getter gives the record's empty value for no
    // data.
    Parsed<Device> dataToDevice() const;
    Parsed<QList<Device>> dataToDevices() const;
    Parsed<QList<BranchMember>> dataToBranchMembers() const;
    Parsed<Kiosk> dataToKiosk() const;
    Parsed<Section> dataToSection() const;

    // Branches. No data gives the empty branch (no business id) and floor 1 with tables 1 to 99.
    Parsed<QList<Branch>> dataToBranches() const;
    Parsed<Branch> dataToBranch() const;
    Parsed<BranchFloor> dataToBranchFloor() const;
    Parsed<QList<DefaultTime>> dataToDefaultTimes() const;

private:
    template <typename T>
    static Parsed<T> underData(Parsed<T> parsed)
    {
        if (!parsed) {
            return parsed.error().under(QStringLiteral("data"));
        }
        return parsed;
    }
};
