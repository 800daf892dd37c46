/*
 * Builds the contact page as rows that open a link when tapped. addRow makes each row and files it
 * in m_rows under its name, which retranslate and the row accessor use to find it. The web, mail
 * and social links are fixed when the page is built, while the phone is read anew from AppVersion,
 * both for the text and at the tap.
 */
#include "widgets/settings/contact.h"

#include "components/appBars/pageAppBar.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/widgets/centredColumn.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/appVersion.h"

#include <QRegularExpression>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal contactTrailingWidth = 200;

void openContactLink(const QString &link, QObject *context)
{
    // An empty link, such as an address left out of the settings, makes the tap do nothing.
    if (!link.isEmpty()) {
        detached(Utils::launchURL(link), context);
    }
}

}  // namespace

Contact::Contact(Member member, QWidget *parent) : QWidget(parent), m_member(std::move(member))
{
    setObjectName(u"contact"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_bar = new PageAppBar;
    page->addWidget(m_bar);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const CentredColumn column = centredColumn();
    QVBoxLayout *rows = column.rows;
    const Config &config = Config::current();
    // The phone opens what the row shows at the time of the tap.
    rows->addWidget(addRow(u"phone"_s, QString(), [this] {
        // A missing phone becomes an empty text, which phoneLink refuses, so the tap then has no
        // effect.
        if (const std::optional<QString> link = phoneLink(AppVersion::supportPhone().value_or(QString()))) {
            openContactLink(*link, this);
        }
    }));
    rows->addWidget(addRow(u"web"_s, config.contactWebText, linkOpener(config.contactWebUrl)));
    rows->addWidget(addRow(u"mail"_s, config.contactMail, linkOpener(mailLink(config.contactMail, m_member.phone))));
    QList<QWidget *> social;
    for (const auto &[name, link] : {std::pair{u"Facebook"_s, config.contactFacebookUrl},
                                     std::pair{u"Instagram"_s, config.contactInstagramUrl},
                                     std::pair{u"Viber"_s, config.contactViberUrl}}) {
        social.append(addRow(name, QString(), linkOpener(link)));
    }
    m_social = new DefaultTileGrouped(
        {.title = Lang::get(u"social_accounts"_s), .children = social, .margin = QMargins(0, 16, 0, 0)});
    m_social->setObjectName(u"contactSocial"_s);
    rows->addWidget(m_social);
    rows->addStretch(1);
    scroll->setWidget(column.body);
    page->addWidget(scroll, 1);

    // These hooks come after the rows, because showPhone and retranslate use m_phone, m_rows and
    // m_social without null checks.
    screen::bind(this, AppVersion::notifier(), &AppVersionNotifier::supportPhoneChanged, [this] { showPhone(); });
    screen::translated(this, [this] { retranslate(); });
}

std::optional<QString> Contact::phoneLink(const QString &phone)
{
    // The single digit in the middle is required, so "+ -" is refused although its characters are
    // allowed.
    static const QRegularExpression dialable(u"^[0-9+ \\-]*[0-9][0-9+ \\-]*$"_s);
    if (!dialable.match(phone).hasMatch()) {
        return std::nullopt;
    }
    // Only blanks are dropped and dashes stay: "+1 23-45" gives "tel:+123-45".
    return u"tel:"_s + QString(phone).remove(u' ');
}

// The phone is percent-encoded before it enters the query, so that a "+" survives as a plus:
// "+123" gives "subject=%2B123&body=".
QString Contact::mailLink(const QString &mail, const QString &phone)
{
    QUrl url;
    url.setScheme(u"mailto"_s);
    url.setPath(mail);
    // Written out: a query item with an empty value would lose its "=".
    url.setQuery(u"subject="_s + QString::fromLatin1(QUrl::toPercentEncoding(phone)) + u"&body="_s);
    return url.toString(QUrl::FullyEncoded);
}

// The link is captured by value, so the row keeps it after the caller's text is gone.
std::function<void()> Contact::linkOpener(const QString &link)
{
    return [this, link] { openContactLink(link, this); };
}

DefaultTile *Contact::addRow(const QString &name, const QString &trailing, std::function<void()> onTap)
{
    // A capital first letter marks a social row: "Facebook" gets the image "facebook.png", while
    // "web" shows none. The name must not be empty, as front() needs a character.
    const bool social = name.front().isUpper();
    auto *end = new MyText(trailing, {.fontWeight = QFont::Bold, .textAlign = Qt::AlignRight, .maxLines = 1});
    // The phone row's text is kept apart because showPhone rewrites it later.
    if (name == u"phone"_s) {
        m_phone = end;
    }
    DefaultTileOptions options{.leadingType = social ? LeadingType::image : LeadingType::none,
                               .image = name.toLower() + u".png"_s,
                               .title = name,
                               .trailing = end,
                               .trailingWidth = contactTrailingWidth,
                               .borderRadius = {8, 8, 8, 8},
                               .onTap = std::move(onTap)};
    auto *row = new DefaultTile(options);
    row->setObjectName(u"contact-"_s + name);
    m_rows.insert(name, row);
    return row;
}

void Contact::retranslate()
{
    m_bar->setTitle(Lang::get(u"contact"_s).toUpper());
    // The social rows keep their names in every language, so only these three are looked up. The
    // constructor must have added them, since value() gives null for an unknown name.
    for (const QString &key : {u"phone"_s, u"web"_s, u"mail"_s}) {
        m_rows.value(key)->setTitle(Lang::get(key));
    }
    m_social->caption()->setText(Lang::get(u"social_accounts"_s).toUpper());
}

void Contact::showPhone()
{
    m_phone->setText(AppVersion::supportPhone().value_or(QString()));
}
