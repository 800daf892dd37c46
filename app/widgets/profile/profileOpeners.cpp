/*
 * Wraps the profile page and its password sheet in free functions, so callers need neither of
 * their headers.
 */
#include "widgets/profile/profileOpeners.h"

#include "widgets/profile/modals/profilePasswordModal.h"
#include "widgets/profile/profile.h"

QWidget *makeProfilePage(DataProvider &provider)
{
    return new Profile(provider);
}

QCoro::Task<void> openPasswordSheet(PasswordSaveAction onSave)
{
    co_await profilePasswordModal(std::move(onSave));
}
