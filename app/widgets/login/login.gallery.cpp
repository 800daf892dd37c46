// The login screen's four forms and the offer to sign in after a new password, on a person's
// own computer and on a kiosk (whose pay bar opens it), each as filled in by someone midway.

#include "galleryScene.h"

#include "components/buttons/nextButton.h"
#include "components/textfields/loginFields.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "widgets/login/forgetPassword.h"
#include "widgets/login/login.h"
#include "widgets/login/loginNowDialog.h"
#include "widgets/login/signIn.h"
#include "widgets/login/signUp.h"

using namespace Qt::StringLiterals;

namespace {

template <typename Form>
Form *formOf(QWidget *top)
{
    auto *login = qobject_cast<Login *>(top);
    return login ? qobject_cast<Form *>(login->body()) : nullptr;
}

void openLogin(GalleryScene &scene, LoginType type)
{
    auto *login = new Login;
    login->setLoginType(type);
    scene.push(login);
}

void typeSignIn(QWidget *top)
{
    if (auto *form = formOf<SignIn>(top)) {
        form->phoneField()->setText(u"99001122"_s);
        form->passwordField()->field()->setText(u"Khangai-2024"_s);
    }
}

// A new phone with a password not yet repeated: the rule shows under the fields.
SignUp *typeSignUp(QWidget *top, const QString &again)
{
    auto *form = formOf<SignUp>(top);
    if (form) {
        form->phoneField()->setText(u"95551234"_s);
        form->passwords()->passwordField()->field()->setText(u"Secret12"_s);
        form->passwords()->againField()->field()->setText(again);
    }
    return form;
}

}  // namespace

KELM_GALLERY_ENTRY("login-sign-in", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       openLogin(scene, LoginType::signIn);
                       scene.whenOpen(typeSignIn);
                   })
KELM_GALLERY_ENTRY("login-sign-in-kiosk", {.mode = AppMode::kiosk, .cart = true}, [](GalleryScene &scene) {
    openLogin(scene, LoginType::signIn);
    scene.whenOpen(typeSignIn);
})
KELM_GALLERY_ENTRY("login-sign-up", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       openLogin(scene, LoginType::signUp);
                       scene.whenOpen([](QWidget *top) { typeSignUp(top, u"Secret"_s); });
                   })
// Signed up at the sandbox, which answers with the phone to confirm.
KELM_GALLERY_ENTRY("login-sign-up-confirm", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       openLogin(scene, LoginType::signUp);
                       scene.whenOpen([](QWidget *top) {
                           if (SignUp *form = typeSignUp(top, u"Secret12"_s)) {
                               form->signUpButton()->click();
                           }
                       });
                   })
KELM_GALLERY_ENTRY("login-forgot-password", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) {
                       openLogin(scene, LoginType::forgotPassword);
                       scene.whenOpen([](QWidget *top) {
                           if (auto *form = formOf<ForgetPassword>(top)) {
                               form->phoneField()->setText(u"99001122"_s);
                           }
                       });
                   })
KELM_GALLERY_ENTRY("login-now-dialog", {.mode = AppMode::user, .role = sandbox::DemoRole::owner},
                   [](GalleryScene &scene) { scene.open(loginNowDialog(nullptr, u"Newpass1"_s, u"99001122"_s)); })
