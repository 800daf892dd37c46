/*
 * Shows the signed-in member's picture, name, phone and mail, and lets them change all but the
 * phone. A change asks for the new value, sends it to the server, and only after a success hands
 * it on to be stored. Name and mail edits don't write the labels: `showMember` fills them from the
 * provider whenever it reports `memberChanged`. The coroutines can outlive the page, so they hold
 * a `QPointer` to it and test that after an await before touching the page again.
 */
#include "widgets/profile/profile.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/destructiveText.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/modals/imageActionSheet.h"
#include "components/modals/passwordSheet.h"
#include "components/modals/textFieldModal.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/textfields/fieldIcon.h"
#include "components/utilsImages.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/member.h"
#include "models/myImage.h"
#include "providers/dataProvider.h"
#include "widgets/profile/modals/profilePasswordModal.h"
#include "widgets/profile/profileAvatar.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int maxProfileWidth = 640;

qreal hintWidth(const QWidget *context)
{
    // The width is capped at 640 before the rest is taken off and halved: a safe width of 390
    // gives (390 - 82) / 2 = 154, and 1000 gives (640 - 82) / 2 = 279.
    return (qMin(utils::getSafeWidth(context), qreal(maxProfileWidth)) - 82) / 2;
}

MyText *valueText()
{
    // Created empty; `showMember` puts in the text. One line only, so a long name or address
    // doesn't make its row taller.
    return new MyText(QString(), {.textAlign = Qt::AlignRight, .maxLines = 1});
}

}  // namespace

Profile::Profile(DataProvider &provider, QWidget *parent) : QWidget(parent), m_provider(provider)
{
    setObjectName(u"profile"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_bar = new PageAppBar();
    page->addWidget(m_bar);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(16);
    m_avatar = new ProfileAvatar([this] { detached(onImageButtonPressed(), this); });
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);

    // Both widths are worked out once, here, and shared by the four tiles so that their values
    // line up.
    const qreal valueWidth = hintWidth(this);
    const qreal rowWidth = qMin(utils::getSafeWidth(this), qreal(maxProfileWidth));
    // Builds a tile for a row that can be tapped. A null `value`, as for the password, gives a
    // trailing width of 0. Capturing by reference is fine because the lambda is used only within
    // this constructor.
    const auto row = [&](QChar icon, const QString &key, MyText *value, std::function<void()> onTap) {
        auto *tile = new DefaultTile({.leadingType = LeadingType::icon,
                                      .icon = icon,
                                      .title = Lang::get(key),
                                      .trailing = value,
                                      .trailingWidth = value ? valueWidth : 0,
                                      .onTap = std::move(onTap),
                                      .width = rowWidth,
                                      .leadingSize = 48,
                                      .showDivider = true});
        tile->setObjectName(u"profile-"_s + key);
        return tile;
    };
    m_nameValue = valueText();
    m_name = row(Icons::person, u"name"_s, m_nameValue, [this] { detached(changeName(), this); });
    // The phone number, after a tick in the accent colour once it is confirmed.
    auto *phone = new QWidget;
    auto *phoneRow = new QHBoxLayout(phone);
    phoneRow->setContentsMargins(0, 0, 0, 0);
    phoneRow->setSpacing(4);
    m_phoneTick = new FieldIcon(Icons::tickCircle, 16, QSize(18, 24), [] { return kitColors::accent; });
    m_phoneValue = valueText();
    phoneRow->addStretch(1);
    phoneRow->addWidget(m_phoneTick);
    phoneRow->addWidget(m_phoneValue);
    // Built without `row` because its trailing part is a tick and a text together, not a single
    // `MyText`. It gets no `onTap`, so the phone can't be changed from this page.
    m_phone = new DefaultTile({.leadingType = LeadingType::icon,
                               .icon = Icons::phone,
                               .title = Lang::get(u"phone"_s),
                               .trailing = phone,
                               .trailingWidth = valueWidth,
                               .width = rowWidth,
                               .leadingSize = 48,
                               .showDivider = true});
    m_mailValue = valueText();
    m_mail = row(Icons::mail, u"mail"_s, m_mailValue, [this] { detached(changeMail(), this); });
    // Called without a save action, so the sheet sends the change itself and closes on success.
    m_password = row(Icons::lock, u"password"_s, nullptr,
                     [this] { detached(profilePasswordModal(), this); });
    auto *card = new DefaultTileGrouped({.children = {m_name, m_phone, m_mail, m_password}});
    column->addWidget(card, 0, Qt::AlignHCenter);
    // The removal button is built in user mode only; other modes show the card alone.
    if (Utils::appMode() == AppMode::user) {
        ButtonOptions removal = removalButtonOptions(Lang::get(u"delete_personal_information"_s));
        removal.mainAxisAlignment = MainAxisAlignment::center;
        removal.hideShape = true;
        auto *remove = new Button([this] { detached(deletePersonalInformation(), this); }, removal);
        remove->setObjectName(u"profile-delete"_s);
        screen::translated(remove, [remove] { remove->setTitle(Lang::get(u"delete_personal_information"_s)); });
        m_delete = remove;
        column->addWidget(remove, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    screen::translated(this, [this] { m_bar->setTitle(Lang::get(u"personal_information"_s).toUpper()); });
    // Bound after the labels, tick and avatar are built, since `showMember` writes to them without
    // testing for null.
    screen::bind(this, &provider, &DataProvider::memberChanged, [this] { showMember(); });
    // A QCoro task runs at once up to its first suspension, so this comes last, when the avatar it
    // may touch exists.
    detached(setImage(), this);
}

QAbstractButton *Profile::imageButton() const
{
    return m_avatar->button();
}

QString Profile::imageFile() const
{
    return m_avatar->file();
}

// The same id gives the same name each time. The SHA-256 hash is 64 hex characters, of which the
// first 32 are kept, so with ".avatar" the name is 39 characters long whatever the id's length or
// content, even for an empty id.
QString Profile::avatarFileName(const QString &id)
{
    // The id comes from the server: as a file name it could reach outside the folder.
    return QString::fromLatin1(QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex().left(32))
        + u".avatar"_s;
}

void Profile::showMember()
{
    const Member &member = m_provider.member();
    m_nameValue->setText(member.name);
    m_phoneValue->setText(member.phone);
    m_phoneTick->setVisible(member.phoneConfirmed);
    m_mailValue->setText(member.mail);
    // The avatar's own file is passed back to it, so a changed name or mail doesn't drop a picture
    // already loaded or just picked.
    m_avatar->setPicture(m_avatar->file(), member.imageUrl);
}

QCoro::Task<void> Profile::setImage()
{
    const QPointer<Profile> self(this);
    // A copy, not a reference: the provider's member may change during the download, and the file
    // has to stay paired with the address it was fetched from.
    const Member member = m_provider.member();
    if (member.imageUrl.isEmpty()) {
        co_return;
    }
    std::optional<QString> file;
    try {
        file = co_await Utils::fileFromImageUrl(member.imageUrl, avatarFileName(member.id));
    } catch (const std::exception &) {
        // The avatar shows the picture at the address instead.
        co_return;
    }
    // Both can be missing after the await: the page if it was closed, the file if the download
    // gave none.
    if (self && file) {
        m_avatar->setPicture(*file, member.imageUrl);
    }
}

QCoro::Task<void> Profile::onImageButtonPressed()
{
    const QPointer<Profile> self(this);
    const QVariant source = co_await ImageActionSheet::open();
    // The camera and the gallery go on; the drive, "delete" and a dismissed sheet change nothing.
    if (!self || source.metaType() != QMetaType::fromType<ImageSource>()) {
        co_return;
    }
    const std::optional<QString> file = co_await pickImage(source.value<ImageSource>());
    if (!self) {
        co_return;
    }
    // A picked file is shown at once, before it is sent. If the picker gave nothing, the empty
    // name clears the avatar's file and the picture at the member's address is used.
    m_avatar->setPicture(file.value_or(QString()), m_provider.member().imageUrl);
    if (!file) {
        co_return;
    }
    m_avatar->setUploading(true);
    QString base64;
    try {
        base64 = Utils::setFileToBase64(*file);
    } catch (const std::exception &) {
        // A file that can't be read or encoded ends as empty text. The request below is then
        // skipped, and `sent` keeps its default value and meets the same test as a real reply.
        base64.clear();
    }
    MyResult sent;
    if (!base64.isEmpty()) {
        sent = co_await Member::requestImageChange(base64);
    }
    if (!self) {
        co_return;
    }
    const Parsed<MyImage> image = dataToMyImage(sent);
    // A success status alone isn't enough: the new address is needed too, so the reply must also
    // parse as an image.
    if (sent.status && image) {
        // The avatar isn't set here, as it already shows the picked file, and `showMember` keeps
        // that file when it is called for the new address.
        co_await m_provider.setMemberImageUrl(image->url);
    } else {
        // A refused picture is dropped quietly: the avatar falls back to the address.
        m_avatar->setPicture(QString(), m_provider.member().imageUrl);
    }
    // Tested again because storing the address is an await too. Both outcomes come through here,
    // so the uploading state ends after a failure as well.
    if (self) {
        m_avatar->setUploading(false);
    }
}

QCoro::Task<void> Profile::changeName()
{
    const QPointer<Profile> self(this);
    TextFieldModalOptions options;
    options.text = m_provider.member().name;
    options.keyboardType = KeyboardKind::text;
    const QString hint = Lang::get(u"your_name"_s);
    const QString title = Lang::get(u"user_name"_s);
    const std::optional<QString> name = co_await textFieldModal(hint, title, options);
    // A dismissed sheet gives no name, and then nothing is sent.
    if (!name || !self) {
        co_return;
    }
    const QString value = *name;
    const auto request = [value] { return Member::requestUpdateName(value); };
    const MyResult updated = co_await showLoadingWithRequest(request);
    if (!updated.status || !self) {
        co_return;
    }
    // Read afresh after the request, so other fields that changed in the meantime are kept and
    // only the name is replaced.
    Member member = m_provider.member();
    member.name = value;
    // Started with the provider as its context rather than the page, because the saving belongs to
    // the member's data and not to this widget.
    detached(Member::set(member), &m_provider);
}

// Takes the same path as `changeName`, with the mail sheet in place of the plain text sheet.
QCoro::Task<void> Profile::changeMail()
{
    const QPointer<Profile> self(this);
    const QString hint = Lang::get(u"your_email"_s);
    const QString title = Lang::get(u"user_email"_s);
    const QString current = m_provider.member().mail;
    const std::optional<QString> mail = co_await textFieldEmailModal(hint, current, title);
    if (!mail || !self) {
        co_return;
    }
    const QString value = *mail;
    const auto request = [value] { return Member::requestUpdateMail(value); };
    const MyResult updated = co_await showLoadingWithRequest(request);
    if (!updated.status || !self) {
        co_return;
    }
    // Again a fresh copy: one taken before the sheet opened could put back an old name.
    Member member = m_provider.member();
    member.mail = value;
    detached(Member::set(member), &m_provider);
}

QCoro::Task<void> Profile::deletePersonalInformation()
{
    const QPointer<Profile> self(this);
    PasswordSheetTexts texts{.title = Lang::get(u"delete_personal_information"_s),
                             .subTitle = Lang::get(u"delete_personal_information_warning"_s),
                             .buttonText = Lang::get(u"delete"_s),
                             .fieldName = u"deletion-password"_s};
    const std::optional<QString> password = co_await askPassword(texts);
    if (!password || !self) {
        co_return;
    }
    const QString typed = *password;
    // The typed password is captured by value, so the request doesn't depend on the page staying
    // open.
    const auto request = [typed] { return Member::requestDelete(typed); };
    const MyResult deleted = co_await showLoadingWithRequest(request);
    // After a failed request, such as one with a wrong password, the page stays and the member
    // remains signed in.
    if (!deleted.status) {
        co_return;
    }
    if (self) {
        // Pops only while this page is on top; otherwise the call would take away whatever page
        // lies above it.
        if (Navigator *navigator = Navigator::root(); navigator && navigator->top() == self) {
            navigator->pop();
        }
    }
    // Outside the test of `self` on purpose: once the data is deleted the member is signed out
    // even if the page has closed. The pop may have destroyed the page, so nothing from here on
    // uses its members.
    co_await Member::logout();
}
