#include "gallerySandbox.h"

#include "sandbox.h"

#include "core/config.h"

#include <QTextStream>

bool startGallerySandbox(sandbox::Sandbox &server)
{
    if (!server.start()) {
        return false;
    }
    Config config;
    config.apiBase = server.backOffice().baseUrl();
    config.extraCaFile = server.backOffice().certificate().pemFile();
    Config::install(config);
    return true;
}

bool makeGalleryFolder(const QDir &folder)
{
    if (folder.exists() || QDir().mkpath(folder.path())) {
        return true;
    }
    QTextStream(stderr) << "cannot create " << folder.path() << "\n";
    return false;
}
