#pragma once
// The payment screen: turns the sale in progress into a sale on the back office (or takes one
// that exists there), joins its payment group on the payment hub, offers the sale's payment
// methods, shows the paid result with the order number and the e-receipt, and leaves. The
// screen never polls: the hub reloads the sale and DataProvider tells the screen.

#include "core/enums.h"
#include "models/branch.h"
#include "models/memberSale.h"
#include "models/menu.h"
#include "models/socialpay.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QTimer;
class QVBoxLayout;

// The payment type of the last tapped payment-method tile; it outlives the screen.
std::optional<int> lastPaymentType();
void setLastPaymentType(std::optional<int> type);

class PaymentWidget : public QWidget {
    Q_OBJECT
public:
    // What a chosen payment method runs: its type, its name and the amount typed for an
    // instalment (none: the open amount).
    using ListTileTap = std::function<QCoro::Task<void>(int paymentType, QString name,
                                                        std::optional<double> price)>;

    PaymentWidget(const Branch &branch, bool isVip, QWidget *parent = nullptr);
    ~PaymentWidget() override;

    // A kiosk's paid view closes itself after this long (30 s; tests shorten it).
    static void setCloseInterval(std::chrono::milliseconds interval);
    // Replaces what a tap on a method does (the payment flows by default).
    void setListTileTap(ListTileTap tap) { m_listTileTap = std::move(tap); }

    bool isVip() const { return m_isVip; }
    // The sale shown (DataProvider's current sale at the last rebuild).
    const MemberSale &memberSale() const { return m_memberSale; }
    // The last SocialPay invoice made on this screen.
    const std::optional<SocialPay> &socialPay() const { return m_socialPay; }
    bool isBusy() const { return m_isBusy; }
    int paymentMode() const { return m_paymentMode; }
    void setPaymentMode(int mode);
    // The kiosk close timer is running.
    bool isCloseTimerActive() const;
    // The open amount every flow charges: pricePay less what has been paid.
    static double balance(const MemberSale &sale);
    // The room-charge product of the current branch; empty when it charges none.
    static QString roomChargeProduct();
    // A VIP order at one of the current branch's VIP tables (it carries a room-charge line).
    static bool isVipTableOrder(OrderType orderType);

    // The tap on a payment method.
    QCoro::Task<void> tapMethod(MemberSalePaymentMethod method);
    // A bank-card payment of `amount`: type 16 at the Golomt terminal; type 24 at the Khaan
    // terminal on a kiosk, elsewhere in the card terminal's application, unless the terminal's
    // last transaction already paid the sale.
    QCoro::Task<void> payByCard(int type, double amount);
    // Asks, then undoes the payment when it is still the sale's.
    void returnPayment(const MemberSalePayment &payment);
    // Leaving by the close button or the system back action.
    void tapBack();
    // Reloads the current sale through the hub.
    QCoro::Task<void> refresh();
    // Sends the e-receipt choice left in the process-wide values (Utils::ebarimtBillType and
    // the rest) when it differs from the sale's; `reissue` (paid sale) issues the receipt again.
    QCoro::Task<void> applyEbarimtChoice(bool reissue);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Branch m_branch;
    bool m_isVip = false;
    Menu m_menu;
    std::optional<AppMode> m_appMode;
    MemberSale m_memberSale;
    QPointer<QTimer> m_timer;
    bool m_isPaid = false;
    int m_paymentMode = 0;
    double m_payAmount = 0;
    bool m_isBusy = false;
    ListTileTap m_listTileTap;
    std::optional<SocialPay> m_socialPay;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_content = nullptr;

    QCoro::Task<void> initialLoad();
    // False when an existing sale could not be fetched.
    QCoro::Task<bool> loadSale();
    QCoro::Task<void> createSale(std::shared_ptr<MemberSale> sale);
    QCoro::Task<void> tapMethodSteps(MemberSalePaymentMethod method);
    QCoro::Task<void> returnPaymentSteps(MemberSalePayment payment);
    QCoro::Task<void> cancelSale(QString saleId);
    QCoro::Task<void> leavePaid();
    QCoro::Task<void> newOrder();
    void followCloseTimer(bool paid);
    void rebuild();

    // The page parts (paymentWidgetViews.cpp).
    QWidget *buildAppBar();
    QWidget *buildBody();
    QWidget *buildUnpaidView();
    QWidget *buildPaidView();
    QWidget *buildTotals();
    QWidget *buildMethods();
    QWidget *buildReceiptBlock();
    int contentMargin() const;

    // What a chosen payment method does (paymentFlows.cpp, paymentInvoices.cpp).
    QCoro::Task<void> listTileTap(int paymentType, QString name, std::optional<double> price);
    QCoro::Task<void> confirmAndPay(int paymentType, QString confirmKey, QString saleId, double amount);
    QCoro::Task<void> payInCash(QString saleId, double amount);
    QCoro::Task<void> payFromWallet(QString saleId);
    QCoro::Task<void> useEmployeeCode(QString saleId);
    QCoro::Task<void> deviceNotFound();
    QCoro::Task<void> openInvoice(int paymentType, QString name, QString saleId, double amount);
    QCoro::Task<void> openSocialPay(QString saleId, double amount);
    QCoro::Task<void> useGiftCard(QString saleId);

    // The bank-card payments (paymentWidgetCards.cpp).
    QCoro::Task<void> payAtLocalTerminal(int type, double amount);
    QCoro::Task<void> payAtTerminalApp(double amount);
    QCoro::Task<void> terminalSale(QString amount);
    // Records an approved terminal sale; the message to show, empty when all went well.
    static QCoro::Task<QString> recordTerminalSale(QJsonObject answer, QString saleId);

    // The controls' actions (paymentWidgetActions.cpp).
    // The e-receipt sheet, then the choice sent: before payment, or as a re-issue once paid.
    QCoro::Task<void> chooseEbarimt(bool reissue);
    QCoro::Task<void> changeTableNo();
    QCoro::Task<void> checkPayment();
    QCoro::Task<void> print();
};
