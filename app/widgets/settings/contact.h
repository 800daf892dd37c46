#pragma once
// How to reach the maker: the support phone (from the back office's version list), the web
// site, the support e-mail and the social pages (settings of the installation). Each row opens
// its link; the phone opens only when it reads as a phone number.

#include "models/member.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DefaultTile;
class DefaultTileGrouped;
class MyText;
class PageAppBar;

class Contact : public QWidget {
    Q_OBJECT
public:
    explicit Contact(Member member, QWidget *parent = nullptr);

    // The "tel:" link of a phone text: digits, "+", blanks and dashes only (blanks dropped);
    // none for anything else or an empty text.
    static std::optional<QString> phoneLink(const QString &phone);
    // The mail to the support address, the member's phone as its subject and an empty body.
    static QString mailLink(const QString &mail, const QString &phone);

    // The row named "phone", "web", "mail", "Facebook", "Instagram" or "Viber".
    DefaultTile *row(const QString &name) const { return m_rows.value(name); }
    // The support phone as the phone row shows it.
    MyText *phoneText() const { return m_phone; }

private:
    DefaultTile *addRow(const QString &name, const QString &trailing, std::function<void()> onTap);
    std::function<void()> linkOpener(const QString &link);
    void retranslate();
    void showPhone();

    Member m_member;
    PageAppBar *m_bar = nullptr;
    MyText *m_phone = nullptr;
    DefaultTileGrouped *m_social = nullptr;
    QHash<QString, DefaultTile *> m_rows;
};
