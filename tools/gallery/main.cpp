// The gallery: every screen, dialog and sheet of the program on the sandbox's demo data
// (galleryEntry.h), rendered offscreen at the window sizes, themes and languages the layout
// check covers:
//     QT_QPA_PLATFORM=offscreen kelm_gallery [--check] [--allowed] [--jobs N] [--entry NAME]... <folder>
// writes <entry>-<size>-<theme>-<language>.png and <entry>-contact.png there; with --check it
// also runs the layout check and fails on a finding (the "layout" test runs it so); --allowed
// lists the findings the allow list lets pass as well.
//     kelm_gallery --list                       the entries' names
//     kelm_gallery --options [folder]           the option selector on the demo products
//     kelm_gallery --cart <role> [folder]       the cart page and its confirm chain

#include "cartGallery.h"
#include "galleryEntry.h"
#include "layoutRun.h"
#include "optionsGallery.h"

#include "core/fonts.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTextStream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

namespace {

int usage()
{
    QTextStream(stderr) << "usage: kelm_gallery [--check] [--allowed] [--jobs N] [--entry NAME]... <folder>\n"
                           "       kelm_gallery --list | --options [folder] | --cart <role> [folder]\n";
    return 2;
}

// The options of a run, or none when they do not read.
std::optional<LayoutRunOptions> readRunOptions(QStringList arguments, bool *worker)
{
    LayoutRunOptions options;
    options.check = false;
    while (arguments.size() > 1) {
        const QString option = arguments.takeFirst();
        if (option == u"--check"_s) {
            options.check = true;
        } else if (option == u"--no-check"_s) {
            options.check = false;
        } else if (option == u"--allowed"_s) {
            options.showAllowed = true;
        } else if (option == u"--jobs"_s) {
            options.jobs = qMax(1, arguments.takeFirst().toInt());
        } else if (option == u"--entry"_s) {
            options.entries.append(arguments.takeFirst());
        } else if (option == u"--worker"_s) {
            *worker = true;
            options.check = true;
        } else {
            return std::nullopt;
        }
    }
    if (arguments.size() != 1 || arguments.first().startsWith(u"--"_s)) {
        return std::nullopt;
    }
    options.folder = QDir(arguments.first());
    return options;
}

int runGallery(const QStringList &arguments)
{
    bool worker = false;
    std::optional<LayoutRunOptions> options = readRunOptions(arguments, &worker);
    if (!options) {
        return usage();
    }
    if (!options->folder.exists() && !QDir().mkpath(options->folder.path())) {
        QTextStream(stderr) << "cannot create " << options->folder.path() << "\n";
        return 1;
    }
    return worker ? runLayoutWorker(*options) : runLayout(*options);
}

}  // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // Every picture is a window-sized image made and dropped again: kept on the heap, its
    // memory is not handed back and faulted in anew each time.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        return usage();
    }
    loadFonts();
    Lang::install(initializeI18n());
    setCurrentLanguageCode(u"mn"_s);
    const QString mode = arguments.first();
    if (mode == u"--list"_s) {
        for (const GalleryEntry &entry : galleryEntries()) {
            QTextStream(stdout) << entry.name << "\n";
        }
        return 0;
    }
    if (mode == u"--options"_s) {
        return runOptionsGallery(arguments.mid(1));
    }
    if (mode == u"--cart"_s) {
        return runCartGallery(arguments.mid(1));
    }
    return runGallery(arguments);
}
