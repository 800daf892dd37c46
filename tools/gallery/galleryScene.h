#pragma once
// One showing of a gallery entry: the program's window at one size, with its root navigator and
// state holders, the process-wide values the entry asks for, and the sandbox back office of
// the entry's role. The entry opens its screen on it; the scene waits until the screen has
// settled (its route is on top, its requests answered) before the picture is taken.

#include "galleryEntry.h"

#include "core/detached.h"
#include "models/branch.h"
#include "models/menu.h"

#include <QCoroTask>
#include <QImage>
#include <QJsonObject>
#include <QSize>

#include <functional>
#include <memory>

class DataProvider;
class DeviceHub;
class Navigator;
class QWidget;

namespace sandbox {
class Sandbox;
}

// The sandbox back offices of one process, one per role, started when first asked for.
class GallerySandboxes {
public:
    GallerySandboxes();
    ~GallerySandboxes();
    // Started, and the program's settings pointing at it; null when it cannot start.
    sandbox::Sandbox *install(sandbox::DemoRole role);
    // Requests any of them (the inventory service too) has received so far.
    int requestCount() const { return m_requests; }
    // The role's device hub with the device's roles loaded; it outlives the scenes.
    DeviceHub *hubWithMembers(sandbox::DemoRole role);

private:
    struct Started;
    Started *find(sandbox::DemoRole role) const;
    std::vector<std::unique_ptr<Started>> m_started;
    int m_requests = 0;
};

class GalleryScene {
public:
    GalleryScene(const GalleryEntry &entry, QSize size, GallerySandboxes &sandboxes);
    ~GalleryScene();
    GalleryScene(const GalleryScene &) = delete;
    GalleryScene &operator=(const GalleryScene &) = delete;

    // False when the window or the sandbox could not be made (the message is on stderr).
    bool ready() const { return m_ready; }

    QWidget *window() const { return m_window.get(); }
    Navigator *navigator() const { return m_navigator; }
    DataProvider *provider() const { return m_provider; }
    DeviceHub *deviceHub() const { return m_deviceHub; }
    sandbox::Sandbox &sandbox() const { return *m_sandbox; }

    // The branch the role's device serves, as the back office sends it and as read.
    QJsonObject branchJson() const;
    QString branchId() const;
    Branch branch() const;
    // The role's demo menu, as read (also in the data provider when the setup asks for it).
    const Menu &menu() const;
    // The first by name of the demo products that have options; with `counted`, options of
    // which several may be chosen (a stepper on each card).
    Product productWithOptions(bool counted = false) const;

    // Runs what opens the screen: a function that pushes its route and completes when the
    // route closes.
    template <typename T>
    void open(QCoro::Task<T> &&opening)
    {
        detached(std::move(opening), m_anchor.get());
    }
    // Shows `page` as a page route.
    void push(QWidget *page);
    // The picture waits (up to 10 s) until `condition` holds: for screens that load first.
    void waitFor(std::function<bool()> condition) { m_condition = std::move(condition); }
    // The entry is the loading overlay itself, which otherwise only passes before a screen.
    void showsOverlay() { m_showsOverlay = true; }
    // Once the screen is on top (and `waitFor`'s condition holds), `step` acts on it as a user
    // would: a tap that shows a state, or opens the next route.
    void whenOpen(std::function<void(QWidget *top)> step) { m_step = std::move(step); }

    // Runs the entry and waits until its screen has settled; the screen's root, or null when
    // nothing opened.
    QWidget *openEntry();
    // The window as it shows once the pictures its painting asked for have loaded.
    QImage picture();

private:
    bool prepare();
    bool settled(int quietRounds) const;

    const GalleryEntry &m_entry;
    GallerySandboxes &m_sandboxes;
    sandbox::Sandbox *m_sandbox = nullptr;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<QObject> m_anchor;  // context of the opening task
    Navigator *m_navigator = nullptr;
    DataProvider *m_provider = nullptr;
    DeviceHub *m_deviceHub = nullptr;
    QWidget *m_base = nullptr;  // the empty page under every entry
    std::function<bool()> m_condition;
    std::function<void(QWidget *)> m_step;
    std::unique_ptr<Menu> m_menu;
    bool m_ready = false;
    bool m_showsOverlay = false;
};
