// The login screen's sign-in, on a person's own computer and on a kiosk (whose pay bar opens
// it), as filled in by someone midway.

#include "galleryScene.h"

#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "widgets/login/login.h"
#include "widgets/login/signIn.h"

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
