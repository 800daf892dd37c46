#pragma once
// The gallery's list: every screen, dialog and sheet of the program, each opened the way the
// program opens it, on the sandbox's demo data. A screen joins it with one line in a file beside
// it named "<screen>.gallery.cpp", which only the gallery builds (never the shipped library):
//
//     KELM_GALLERY_ENTRY("cart-page", {.mode = AppMode::kiosk, .cart = true},
//                        [](GalleryScene &scene) { scene.open(cartModal(scene.branchId())); });
//
// The layout check (`kelm_gallery --check`) opens every entry at four window sizes, in both
// themes and two languages, and checks what shows (check/layoutCheck.h).

#include "core/enums.h"
#include "demoRole.h"

#include <QList>
#include <QString>

#include <functional>

class GalleryScene;

// What an entry needs around it before it opens.
struct GallerySetup {
    AppMode mode = AppMode::waiter;  // kiosk: 44 px tap targets, and the program's kiosk sizes
    OrderType order = OrderType::restaurant;
    sandbox::DemoRole role = sandbox::DemoRole::kiosk;  // whose demo data the back office serves
    bool menu = false;  // the role's demo menu in the data provider
    bool cart = false;  // the menu with four lines in the cart, two of them sets
    bool members = false;  // the device's roles loaded into the device hub
};

struct GalleryEntry {
    QString name;  // file names: build/layout/<name>-<size>-<theme>-<language>.png
    GallerySetup setup;
    // Opens the screen on the scene (GalleryScene::open, push, ...).
    std::function<void(GalleryScene &)> open;
};

bool registerGalleryEntry(GalleryEntry entry);
// By name.
QList<GalleryEntry> galleryEntries();

#define KELM_GALLERY_JOIN2(a, b) a##b
#define KELM_GALLERY_JOIN(a, b) KELM_GALLERY_JOIN2(a, b)
// The setup in braces, then the opener: KELM_GALLERY_ENTRY("name", {...}, [](GalleryScene &) {...})
#define KELM_GALLERY_ENTRY(name, ...)                                                          \
    static const bool KELM_GALLERY_JOIN(galleryEntryRegistered, __COUNTER__) =                 \
        registerGalleryEntry({QStringLiteral(name), __VA_ARGS__});
