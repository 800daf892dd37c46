#pragma once
// The signed-in member's own page: the avatar (a new picture is sent at once), the name, phone,
// e-mail and password rows, and for a customer the deletion of the personal information, which
// signs the member out.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class DataProvider;
class DefaultTile;
class MyText;
class PageAppBar;
class ProfileAvatar;
class QAbstractButton;

class Profile : public QWidget {
    Q_OBJECT
public:
    explicit Profile(DataProvider &provider, QWidget *parent = nullptr);

    PageAppBar *appBar() const { return m_bar; }
    DefaultTile *nameRow() const { return m_name; }
    DefaultTile *phoneRow() const { return m_phone; }
    DefaultTile *mailRow() const { return m_mail; }
    DefaultTile *passwordRow() const { return m_password; }
    // Null outside the `user` mode.
    QAbstractButton *deleteButton() const { return m_delete; }
    // The avatar's button: disabled while a picture is sent.
    QAbstractButton *imageButton() const;
    // The picture on disk the avatar shows; empty: the address or the empty avatar.
    QString imageFile() const;

    // Where the avatar of member `id` is kept: a name that says nothing of the id.
    static QString avatarFileName(const QString &id);

private:
    void showMember();
    QCoro::Task<void> setImage();
    QCoro::Task<void> onImageButtonPressed();
    QCoro::Task<void> changeName();
    QCoro::Task<void> changeMail();
    QCoro::Task<void> deletePersonalInformation();

    DataProvider &m_provider;
    PageAppBar *m_bar = nullptr;
    ProfileAvatar *m_avatar = nullptr;
    DefaultTile *m_name = nullptr;
    DefaultTile *m_phone = nullptr;
    DefaultTile *m_mail = nullptr;
    DefaultTile *m_password = nullptr;
    MyText *m_nameValue = nullptr;
    MyText *m_phoneValue = nullptr;
    MyText *m_mailValue = nullptr;
    QWidget *m_phoneTick = nullptr;
    QAbstractButton *m_delete = nullptr;
};
