#pragma once
// For the gallery entries of the owner's and the member's screens: the sandbox owner's
// businesses, as the sandbox starts with them, put in the provider as the restaurant page
// loads them, and someone signed in.

#include "core/navigator.h"
#include "core/utils.h"
#include "demoMasters.h"
#include "galleryScene.h"
#include "models/master.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "sandbox.h"

inline void holdOwnerMasters(GalleryScene &scene)
{
    // As the sandbox starts with them: an entry before this one in the same process may have
    // made a business, which became the current one, waiting to be sent for review.
    sandbox::DemoWorld &world = scene.sandbox().world();
    world.owners.setMasters(sandbox::demoMasters(world.business));
    MyResult answer;
    answer.status = true;
    answer.data = world.owners.masters();
    QList<std::shared_ptr<Master>> held;
    for (const Master &master : dataToMasters(answer).valueOr({})) {
        held << std::make_shared<Master>(master);
    }
    scene.provider()->setMasters(std::move(held));
}

// The owner signed in while the scene lives: the switcher's list asks who is asking.
inline void signInOwner(GalleryScene &scene)
{
    sandbox::DemoWorld &world = scene.sandbox().world();
    Utils::setToken(world.signIns.issue(world.staff.owner()));
    QObject::connect(scene.navigator(), &QObject::destroyed, [] { Utils::setToken(QString()); });
}

// A member signed in while `page` shows; the next entry starts signed out.
inline void signInMember(GalleryScene &scene, QWidget *page, bool hasMaster)
{
    using namespace Qt::StringLiterals;
    Utils::setToken(u"gallery-token"_s);
    Member member;
    member.id = u"m-gallery"_s;
    member.name = u"Данзан Батболд"_s;
    member.phone = u"99001122"_s;
    member.phoneConfirmed = true;
    member.mail = u"danzan@khangai.mn"_s;
    member.hasMaster = hasMaster;
    scene.provider()->setMember(member);
    QObject::connect(page, &QObject::destroyed, [] { Utils::setToken(QString()); });
}
