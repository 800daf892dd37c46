#pragma once
// How a downloaded and verified version gets installed. Windows hands the archive to the two
// shipped scripts, run by the script host detached, which wait for this program to end, unpack
// "update.zip" into the installation folder and start the program again. Our Linux build is
// installed from source, where unpacking the Windows archive would break it: there the program
// only tells about the version and opens its page.

#include <QString>

#include <optional>

struct UpdateLauncher {
    enum class Form { scripts, notice };

    Form form = Form::notice;
    // The script host, run with: runcmd.vbs's path, update.bat's path, the installation folder
    // and the archive's base name.
    QString program;
    QString scriptFolder;   // where "update.bat" and "runcmd.vbs" ship
    QString tempFolder;     // where they are copied before they run
    QString installFolder;  // the program's folder; "update.zip" is saved there

    // This platform's form, beside the running program.
    static UpdateLauncher native();
    // The launcher the update uses; tests install one of their own.
    static const UpdateLauncher &current();
    static void install(const UpdateLauncher &launcher);

    // Copies the scripts and starts the script host detached for the archive `appName`
    // ("app-<version>"). The error text when it could not.
    std::optional<QString> start(const QString &appName) const;

    // The page of a version: its published page when that is an https link, else the
    // repository's folder of the program.
    static QString pageUrl(const std::optional<QString> &trackViewUrl);
};
