/*
 * Readies the sandbox server and the picture folder for live pages.
 */
#include "gallerySandbox.h"

#include "sandbox.h"

#include "core/config.h"
#include "support/loopbackConfig.h"

#include <QTextStream>

bool startGallerySandbox(sandbox::Sandbox &server)
{
    if (!server.start()) {
        return false;
    }
    // Installed only after a successful start; otherwise the former config stays.
    Config::install(kelmtest::peerConfig({.office = &server.backOffice()}));
    return true;
}

bool makeGalleryFolder(const QDir &folder)
{
    // mkpath also makes missing parent folders.
    if (folder.exists() || QDir().mkpath(folder.path())) {
        return true;
    }
    QTextStream(stderr) << "cannot create " << folder.path() << "\n";
    return false;
}
