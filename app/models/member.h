#pragma once
// The member signed in on this installation (a customer, an owner, or the account behind a
// device role), the sign-in that gives the access token, how the member and the remembered
// credentials are kept in the encrypted store across restarts, and the member's own requests.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// Attaches a paid sale's fiscal receipt to a citizen's e-receipt account.
struct Ebarimt {
    QString customerNo;  // the login name found by the profile lookup
    QString qrData;      // the QR data of the sale's fiscal receipt

    OrderedJson toMap() const;
};

// The member store's failures, with the error's text: the root view shows them to the user.
class MemberStoreEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void failed(const QString &message);
};

struct Member;

// What the holders above the records do when the signed-in member changes. The root view
// installs them (installMemberHooks), so the store keeps the holders in step without reaching
// up to them; unset, the store only stores.
struct MemberHooks {
    std::function<void(const Member &)> kept;      // stored, or read back from the store
    std::function<void()> removed;                 // removed from the store
    std::function<QCoro::Task<void>()> signedOut;  // what signing out does beyond the store
    std::function<Member()> current;               // the member the holders show
};

struct Member {
    QString id;
    QString code;
    QString name;
    QString mail;
    // "yyyy-MM-dd HH:mm:ss.mmm" as read from an answer, "yyyy-MM-dd" as read from the store.
    QString birthdate;
    QString imageUrl;
    // A newly picked profile picture, sent by requestImageChange; never read from an answer.
    QString imageBase64;
    // The picked picture's file while it is being sent; empty when none.
    QString imageFile;
    bool phoneConfirmed = false;
    QString phone;  // the user name of the sign-in
    // The password to remember; set by the sign-in form when it is asked to remember it.
    QString password;
    QString ebarimtCode;
    bool hasMaster = false;
    MemberRole role = MemberRole::user;

    // "gender", "topic" and "created" must be there with their types, though nothing of them
    // is kept.
    static Parsed<Member> fromJson(const QJsonObject &json);
    QJsonObject toMap() const;
    // The body that sends a new picture (of the member, or of a business's logo).
    static OrderedJson toMapImageBase64(const QString &imageBase64);

    // What the store keeps under "currentMember": {"member": [nine texts]}.
    QString toStoredText() const;
    // None unless `text` holds that layout with at least nine texts.
    static std::optional<Member> fromStoredText(const QString &text);

    bool operator==(const Member &) const = default;

    // The store. Its failures go to storeEvents(); these operations never throw.
    static MemberStoreEvents *storeEvents();
    static void setHooks(MemberHooks hooks);

    // Stores the member, its phone and its password, then hands it to the holders.
    static QCoro::Task<void> set(Member member);
    // The stored member (without phone, password or hasMaster), also handed to the holders.
    // A missing or damaged stored member is removed, and with it the token.
    static QCoro::Task<std::optional<Member>> get();
    // Reads the signed-in person again (GET "member") and stores them, their remembered password
    // kept: the stored member does not keep whether they own a business. A failure, or another
    // sign-in meanwhile, keeps what is stored.
    static QCoro::Task<void> refresh();
    // Forgets the member and the token; the phone and password stay remembered except in the
    // chef and manager modes.
    static QCoro::Task<void> remove();
    // Signs out and empties the holders for the next person.
    static QCoro::Task<void> logout();
    // Changes Utils::token at once, so requests sent meanwhile already carry it, then stores it.
    static QCoro::Task<void> setToken(QString token);
    // Reads the stored token into Utils::token; empty when none is stored.
    static QCoro::Task<QString> getToken();
    static QCoro::Task<QString> getSavedPassword();
    static QCoro::Task<QString> getSavedPhone();

    // The holders' member; the empty member when none is installed.
    static Member getMember();
    // The member's id while signed in, else empty.
    static QString getId();
    static bool isLoggedIn();

    // Signs in with the phone and password. Success stores the new token and carries it as
    // data. A refusal from the server has statusCode 200 and the server's error description;
    // an unreachable server, an unreadable answer or an answer without a token has
    // statusCode 0 and leaves the token as it was.
    static QCoro::Task<MyResult> requestToken(QString username, QString password);

    // The member's requests; each completes with what Utils::request gave.
    static QCoro::Task<MyResult> request(bool returnError = false);
    static QCoro::Task<MyResult> requestSignup(QString phone, QString password, QString passwordAgain);
    static QCoro::Task<MyResult> requestForgot(QString phone);
    static QCoro::Task<MyResult> requestPhoneApprove(QString phone, QString approveCode);
    static QCoro::Task<MyResult> requestPassword(QString phone, QString approveCode, QString password,
                                                 QString passwordAgain);
    static QCoro::Task<MyResult> requestUpdatePassword(QString oldPassword, QString password);
    static QCoro::Task<MyResult> requestUpdateMail(QString mail);
    static QCoro::Task<MyResult> requestUpdateName(QString name);
    static QCoro::Task<MyResult> requestImageChange(QString imageBase64);
    static QCoro::Task<MyResult> requestDelete(QString password);
    static QCoro::Task<MyResult> requestWalletBalance(QString masterId);
    static QCoro::Task<MyResult> requestBranchMemberPinVerify(QString pin);
    static QCoro::Task<MyResult> ebarimtApproveQr(Ebarimt ebarimt);
    static QCoro::Task<MyResult> ebarimtGetProfile(QString customerNo, QString phone);
};

Parsed<Member> dataToMember(const MyResult &result);
