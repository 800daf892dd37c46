#pragma once
// What the gallery's live pages share: the sandbox back office they talk to, and the folder
// their pictures go to.

#include <QDir>

namespace sandbox {
class Sandbox;
}

// Starts `server` and points the program's requests at it; false when it cannot listen.
bool startGallerySandbox(sandbox::Sandbox &server);
// The folder exists afterwards; false (with a message) when it cannot be made.
bool makeGalleryFolder(const QDir &folder);
