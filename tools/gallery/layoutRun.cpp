/*
 * Shows gallery entries in each size, theme and language asked for, saves the pictures and checks
 * their layout, with the work spread over worker processes of this same program. runLayout, the
 * parent, queues the shares and starts the workers. A worker writes "next" on its standard output,
 * reads one share from its standard input, reports findings as tab-separated lines and asks again,
 * until it gets an empty line. Its standard output is therefore a protocol, and savePicture
 * complains on standard error instead. Workers leave small thumbs on disk, which the parent joins
 * into contact sheets once the workers have ended.
 */
#include "layoutRun.h"

#include "fastPng.h"
#include "galleryEntry.h"
#include "galleryScene.h"
#include "layoutAllowList.h"
#include "longestLanguage.h"

#include "check/layoutCheck.h"
#include "core/localeFormat.h"
#include "core/theme.h"
#include "localize/currentLanguage.h"
#include "localize/loader.h"
#include "providers/themeChanger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QTextStream>
#include <QThreadPool>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The order is that of the contact sheet's columns and of the pictures within a share. Worker and
// parent both walk this list, so the thumbs one writes are the ones the other looks for.
const QList<QSize> layoutSizes = {{1080, 1920}, {1920, 1080}, {1366, 768}, {1024, 768}};
constexpr int thumbHeight = 270;

// The contact sheets' thumbs wait here, written by the workers, for the parent.
const QString thumbFolder = u".thumbs"_s;
// How long each share took last time, so the longest go first this time.
const QString timesFile = u".layout-times"_s;

QString sizeName(QSize size)
{
    return QString::number(size.width()) + u'x' + QString::number(size.height());
}

QString themeName(ThemeMode mode)
{
    return mode == ThemeMode::dark ? u"dark"_s : u"light"_s;
}

struct Variant {
    QSize size;
    ThemeMode theme;
    QString language;

    // Gives for example "1080x1920-dark-mn". It is part of the file names: the parent builds the
    // same name again to find a worker's thumb, so both sides have to use this method.
    QString name() const { return sizeName(size) + u'-' + themeName(theme) + u'-' + language; }
};

// A worker's share: an entry in one theme and language, at every size.
struct Share {
    QString entry;
    ThemeMode theme;
    QString language;

    // Serves both as the message to a worker and as the key of the saved times. The worker expects
    // exactly three fields, so none of them may contain a tab.
    QString line() const { return entry + u'\t' + themeName(theme) + u'\t' + language; }
};

void savePicture(const QImage &image, const QString &path)
{
    QString error;
    if (!writeFastPng(image, path, &error)) {
        QTextStream(stderr) << "cannot write " << path << ": " << error << "\n";
    }
}

// Pictures are written on a thread of their own while the next screen opens (much of that is
// waiting for the sandbox).
class PictureWriter {
public:
    explicit PictureWriter(int threads = 1) { m_pool.setMaxThreadCount(threads); }
    // Blocks until the queued pictures are on disk, so leaving a writer's scope is the way to wait
    // for them.
    ~PictureWriter() { m_pool.waitForDone(); }

    void write(const QImage &image, const QString &path)
    {
        // The job keeps its own image and path, as it may run after the caller's are gone. Copying
        // a QImage shares its pixels, so this costs little.
        m_pool.start([image, path] { savePicture(image, path); });
    }

private:
    QThreadPool m_pool;
};

// The entry's pictures in one: a row per theme and language, a column per size.
void saveContactSheet(const QString &entry, const QList<std::pair<Variant, QImage>> &thumbs, const QDir &folder,
                      PictureWriter &writer)
{
    QList<QString> rows;
    QMap<QString, int> widths;  // by size, the widest thumb
    for (const auto &[variant, thumb] : thumbs) {
        const QString row = themeName(variant.theme) + u' ' + variant.language;
        if (!rows.contains(row)) {
            rows.append(row);
        }
        const QString column = sizeName(variant.size);
        widths[column] = qMax(widths.value(column), thumb.width());
    }
    constexpr int gap = 12, label = 28;
    // Columns are as wide as their widest thumb. With thumbs 152, 480, 480 and 360 wide they begin
    // at 12, 176, 668 and 1160, and the sheet is 1532 wide. A size without a thumb adds only its
    // gap.
    int width = gap;
    QMap<QString, int> left;
    for (const QSize &size : layoutSizes) {
        left[sizeName(size)] = width;
        width += widths.value(sizeName(size)) + gap;
    }
    // A row takes 28 + 270 + 12 = 310, so two themes in two languages give a height of 12 + 4 ×
    // 310 = 1252.
    QImage sheet(width, gap + int(rows.size()) * (label + thumbHeight + gap), QImage::Format_RGB32);
    sheet.fill(QColor(0x40, 0x40, 0x40));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    for (const auto &[variant, thumb] : thumbs) {
        const QString row = themeName(variant.theme) + u' ' + variant.language;
        const int top = gap + int(rows.indexOf(row)) * (label + thumbHeight + gap);
        const int x = left.value(sizeName(variant.size));
        const int column = widths.value(sizeName(variant.size));
        painter.drawText(QRect(x, top, column, label), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(variant.name(), Qt::ElideRight, column));
        painter.drawImage(x, top + label, thumb);
    }
    // Painting has to be over before the image is shared with the writer's thread.
    painter.end();
    writer.write(sheet, folder.filePath(entry + u"-contact.png"_s));
}

void printFinding(QTextStream &out, const QString &kind, const QString &entry, const Variant &variant,
                  const layout::Finding &finding)
{
    // Six fields, which Gathered::read counts: a tab within the widget or the detail would make
    // seven, and the line would be ignored. The flush keeps findings ahead of the "next" that the
    // worker writes through another stream.
    out << kind << '\t' << entry << '\t' << variant.name() << '\t' << layout::ruleName(finding.rule) << '\t'
        << finding.widget << '\t' << finding.detail << '\n';
    out.flush();
}

// What English a Mongolian screen must not show.
const QSet<QString> &englishOnMongolianScreens()
{
    // Built on first use and kept for the process, because it loads all the language tables.
    static const QSet<QString> words = [] {
        const Translations tables = initializeI18n();
        TranslationTable english = tables.value(u"en"_s);
        // Names of days and months come from the locale's data, not the files.
        const LocaleFormat dates(u"en"_s);
        for (int month = 1; month <= 12; ++month) {
            // The long and the short name of each month go in as if they were translations. The
            // keys only need to differ from one another and from those of the table.
            english.insert(u"month "_s + QString::number(month), dates.pattern(QDate(2024, month, 1), u"MMMM MMM"));
        }
        english.insert(u"weekdays"_s, dates.weekdays().join(u' '));
        return layout::englishOnlyWords(english, tables.value(u"mn"_s));
    }();
    return words;
}

// Shows one variant of the entry, saves its picture and thumb, and checks it; false (and an
// "error" line) when it did not open.
bool showVariant(const GalleryEntry &entry, const Variant &variant, GallerySandboxes &sandboxes,
                 const LayoutRunOptions &options, PictureWriter &writer)
{
    QTextStream out(stdout);
    GalleryScene scene(entry, variant.size, sandboxes);
    // A scene that could not be made and an entry that opened nothing take the same way out, as
    // one error line. The root belongs to the scene and is gone when this function returns.
    QWidget *root = scene.ready() ? scene.openEntry() : nullptr;
    if (!root) {
        out << "error\t" << entry.name << '\t' << variant.name() << "\tdid not open\n";
        out.flush();
        return false;
    }
    const QImage shot = scene.picture();
    const QString name = entry.name + u'-' + variant.name() + u".png"_s;
    writer.write(shot, options.folder.filePath(name));
    if (options.check) {
        layout::CheckOptions check{.kiosk = entry.setup.mode == AppMode::kiosk};
        if (variant.language == u"mn"_s) {
            check.foreignWords = englishOnMongolianScreens();
        }
        for (const layout::Finding &finding : layout::checkLayout(root, shot, check)) {
            // An allowed finding is still reported, under its own kind, so that the parent can
            // count it and list it on request.
            printFinding(out, allowedBy(finding, entry.name) ? u"allowed"_s : u"finding"_s, entry.name, variant,
                         finding);
        }
    }
    // Halved fast, then smoothed: the contact sheet's thumb at a fraction of a smooth scale's cost.
    const QImage half = shot.scaledToHeight(thumbHeight * 2, Qt::FastTransformation);
    writer.write(half.scaledToHeight(thumbHeight, Qt::SmoothTransformation),
                 options.folder.filePath(thumbFolder + u'/' + name));
    return true;
}

QStringList checkedLanguages()
{
    const QList<LanguageWidth> widths = languageWidths(initializeI18n());
    QTextStream out(stdout);
    out << "language widths:";
    for (const LanguageWidth &language : widths) {
        out << ' ' << language.code << ' ' << qRound(language.width);
    }
    out << '\n';
    // Mongolian, and the widest of the others (Mongolian may be the widest itself).
    QStringList languages{u"mn"_s};
    // Takes the first that is not Mongolian, which relies on the widths coming widest first. With
    // no other language the run is in Mongolian alone.
    for (const LanguageWidth &language : widths) {
        if (language.code != u"mn"_s) {
            languages.append(language.code);
            break;
        }
    }
    return languages;
}

// A kiosk is always light (the program forces it); every other mode shows both themes.
QList<ThemeMode> themesOf(const GalleryEntry &entry)
{
    if (entry.setup.mode == AppMode::kiosk) {
        return {ThemeMode::light};
    }
    return {ThemeMode::light, ThemeMode::dark};
}

// The pointer leads into the caller's list, which must outlive it and stay unchanged.
const GalleryEntry *findEntry(const QList<GalleryEntry> &entries, const QString &name)
{
    const auto found = std::find_if(entries.cbegin(), entries.cend(),
                                    [&name](const GalleryEntry &entry) { return entry.name == name; });
    return found == entries.cend() ? nullptr : &*found;
}

// Every share of the run, the longest of the last run first (a new one counts as long); the
// entries a run names go in the order named, so one worker shows them in that order.
QList<Share> sharesOf(const LayoutRunOptions &options, const QStringList &languages)
{
    QMap<QString, qint64> lastTimes;
    QFile file(options.folder.filePath(timesFile));
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            // A line is the milliseconds, a space and the share with | for its tabs, as in "8123
            // name|dark|mn". Lines that do not split into two, such as the empty one at the end,
            // are skipped. Without the file no time is known and the shares keep the gallery's
            // order.
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 2) {
                lastTimes.insert(QString::fromUtf8(fields.at(1)).replace(u'|', u'\t'), fields.at(0).toLongLong());
            }
        }
    }
    QList<Share> shares;
    for (const GalleryEntry &entry : galleryEntries()) {
        if (!options.entries.isEmpty() && !options.entries.contains(entry.name)) {
            continue;
        }
        for (const ThemeMode theme : themesOf(entry)) {
            for (const QString &language : languages) {
                shares.append({entry.name, theme, language});
            }
        }
    }
    if (!options.entries.isEmpty()) {
        std::stable_sort(shares.begin(), shares.end(), [&options](const Share &a, const Share &b) {
            return options.entries.indexOf(a.entry) < options.entries.indexOf(b.entry);
        });
        return shares;
    }
    // Starting with the longest keeps a slow share from being left to the end, when the other
    // workers would sit idle. A share without a time gets the largest number and so comes before
    // the known ones.
    std::stable_sort(shares.begin(), shares.end(), [&lastTimes](const Share &a, const Share &b) {
        return lastTimes.value(a.line(), std::numeric_limits<qint64>::max())
               > lastTimes.value(b.line(), std::numeric_limits<qint64>::max());
    });
    return shares;
}

void saveTimes(const LayoutRunOptions &options, const QMap<QString, qint64> &times)
{
    QFile file(options.folder.filePath(timesFile));
    // The file is replaced whole and holds the shares of this run alone; those left out count as
    // new next time. When it can't be written, only the order of the next run suffers.
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        file.write(QByteArray::number(it.value()) + ' ' + QString(it.key()).replace(u'\t', u'|').toUtf8() + '\n');
    }
}

// The contact sheets, from the workers' thumbs.
void saveContactSheets(const LayoutRunOptions &options, const QStringList &languages)
{
    QDir thumbs(options.folder.filePath(thumbFolder));
    {
        // The workers have ended by now, so the sheets may use all the cores. The end of this
        // block waits for them.
        PictureWriter writer(QThread::idealThreadCount());
        for (const GalleryEntry &entry : galleryEntries()) {
            if (!options.entries.isEmpty() && !options.entries.contains(entry.name)) {
                continue;
            }
            QList<std::pair<Variant, QImage>> shots;
            for (const ThemeMode theme : themesOf(entry)) {
                for (const QString &language : languages) {
                    for (const QSize &size : layoutSizes) {
                        const Variant variant{size, theme, language};
                        QImage thumb(thumbs.filePath(entry.name + u'-' + variant.name() + u".png"_s));
                        // A variant that did not open has no thumb, and its cell stays empty.
                        if (!thumb.isNull()) {
                            shots.append({variant, thumb});
                        }
                    }
                }
            }
            saveContactSheet(entry.name, shots, options.folder, writer);
        }
    }
    thumbs.removeRecursively();
}

struct Reported {
    QString detail;
    QStringList variants;
};

// What the parent gathers from the workers' output.
struct Gathered {
    QMap<QString, Reported> findings;  // by entry, rule and widget
    QMap<QString, Reported> allowedFindings;
    int allowed = 0;
    int errors = 0;

    static void add(QMap<QString, Reported> &to, const QStringList &fields)
    {
        // The same fault in several sizes, themes or languages becomes one entry with a list of
        // variants, under the first detail that is not empty.
        Reported &reported = to[fields.at(1) + u": "_s + fields.at(3) + u": "_s + fields.at(4)];
        reported.detail = reported.detail.isEmpty() ? fields.at(5) : reported.detail;
        reported.variants.append(fields.at(2));
    }

    void read(const QByteArray &line, QTextStream &out)
    {
        // Splitting gives at least one field even for an empty line, so first() always has
        // something to read. Lines of an unknown kind are dropped.
        const QStringList fields = QString::fromUtf8(line).split(u'\t');
        if (fields.first() == u"finding"_s && fields.size() == 6) {
            add(findings, fields);
        } else if (fields.first() == u"allowed"_s && fields.size() == 6) {
            add(allowedFindings, fields);
            ++allowed;
        } else if (fields.first() == u"error"_s) {
            out << fields.join(u' ') << '\n';
            ++errors;
        }
    }
};

}  // namespace

// The theme is connected before any scene is made. Theme and language hold for the whole process,
// which is why a share fixes both and only the size changes within it. The sandboxes live as long
// as the worker and serve all its scenes.
int runLayoutWorker(const LayoutRunOptions &options)
{
    ThemeChanger changer;
    ThemeChanger::setCurrent(&changer);
    Theme::instance().follow(&changer);
    Theme::instance().setAppliesToApplication(true);
    GallerySandboxes sandboxes;
    PictureWriter writer;
    const QList<GalleryEntry> entries = galleryEntries();
    QDir().mkpath(options.folder.filePath(thumbFolder));
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        return 1;
    }
    QTextStream out(stdout);
    for (;;) {
        out << "next\n";
        out.flush();
        const QStringList share = QString::fromUtf8(in.readLine()).trimmed().split(u'\t');
        // The parent's empty line, a closed input and an unknown entry name all give null here and
        // end the worker with 0.
        const GalleryEntry *entry = share.size() == 3 ? findEntry(entries, share.at(0)) : nullptr;
        if (!entry) {
            break;
        }
        const ThemeMode theme = share.at(1) == u"dark"_s ? ThemeMode::dark : ThemeMode::light;
        if (changer.themeMode() != theme) {
            changer.setThemeMode(theme);
        }
        setCurrentLanguageCode(share.at(2));
        for (const QSize &size : layoutSizes) {
            showVariant(*entry, {size, theme, share.at(2)}, sandboxes, options, writer);  // it reports a failure
        }
    }
    return 0;
}

// Everything here runs on one thread, in the event loop, so the callbacks share the queue and the
// results without locks. Returns 0 only when there were neither findings nor errors; allowed
// findings do not count.
int runLayout(const LayoutRunOptions &options)
{
    QElapsedTimer clock;
    clock.start();
    QTextStream out(stdout);
    const QStringList languages = checkedLanguages();
    QList<Share> shares = sharesOf(options, languages);
    QMap<QString, qint64> times;
    Gathered gathered;
    struct Worker {
        std::unique_ptr<QProcess> process;
        QString share;  // the one it works on
        QElapsedTimer since;
        QByteArray pending;  // output short of a line's end
    };
    // Each worker has its own allocation, so the pointers the callbacks hold stay good while the
    // vector grows.
    std::vector<std::unique_ptr<Worker>> workers;
    QEventLoop loop;
    int running = 0;
    const auto ended = [&running, &loop] {
        if (--running == 0) {
            loop.quit();
        }
    };
    // A worker's lines as they come: "next" has it given the next share (none: an empty line,
    // and it ends).
    const auto readFrom = [&](Worker &worker) {
        worker.pending += worker.process->readAllStandardOutput();
        qsizetype end;
        // Output comes in pieces that may stop within a line: "find" waits in `pending` until
        // "ing…" and the line's end arrive.
        while ((end = worker.pending.indexOf('\n')) >= 0) {
            const QByteArray line = worker.pending.left(end);
            worker.pending.remove(0, end + 1);
            if (line != "next") {
                gathered.read(line, out);
                continue;
            }
            // The first "next" has no share behind it, so there is nothing to time. Later ones
            // mean that the previous share is done.
            if (!worker.share.isEmpty()) {
                times.insert(worker.share, worker.since.elapsed());
            }
            worker.share = shares.isEmpty() ? QString() : shares.takeFirst().line();
            worker.since.start();
            worker.process->write(worker.share.toUtf8() + '\n');
        }
    };
    // No more workers than shares: 8 jobs for 3 shares start 3. With no shares one still starts,
    // and ends at its first request.
    const int jobs = int(qMin<qsizetype>(options.jobs, qMax<qsizetype>(1, shares.size())));
    for (int i = 0; i < jobs; ++i) {
        auto worker = std::make_unique<Worker>();
        worker->process = std::make_unique<QProcess>();
        QProcess *process = worker->process.get();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{u"--worker"_s};
        if (!options.check) {
            arguments << u"--no-check"_s;
        }
        arguments << options.folder.absolutePath();
        QObject::connect(process, &QProcess::readyReadStandardOutput, &loop,
                         [&readFrom, raw = worker.get()] { readFrom(*raw); });
        QObject::connect(process, &QProcess::finished, &loop, ended);
        // A process that fails to start never emits finished, so it is counted here. A crash emits
        // both signals and is left to finished, or it would be counted twice.
        QObject::connect(process, &QProcess::errorOccurred, &loop, [ended](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                ended();
            }
        });
        ++running;
        process->start(QCoreApplication::applicationFilePath(), arguments);
        workers.push_back(std::move(worker));
    }
    loop.exec();
    for (const auto &worker : workers) {
        // Output that had not been read when the loop ended is taken now, including a last line
        // without its line end.
        readFrom(*worker);
        if (!worker->pending.isEmpty()) {
            gathered.read(worker->pending, out);
        }
        // A share still set here is the one the worker was on when it stopped. It has no time
        // recorded, so the next full run starts it among the first.
        if (worker->process->exitStatus() != QProcess::NormalExit || worker->process->exitCode() != 0) {
            out << "a worker " << (worker->process->exitStatus() == QProcess::NormalExit ? "failed" : "crashed")
                << (worker->share.isEmpty() ? QString() : u" on "_s + QString(worker->share).replace(u'\t', u' '))
                << '\n';
            ++gathered.errors;
        }
    }
    // Shares remain when the workers ended, or failed to start, before the queue was empty; the
    // run must not pass as complete.
    if (!shares.isEmpty()) {
        out << shares.size() << " shares were not run\n";
        ++gathered.errors;
    }
    saveTimes(options, times);
    saveContactSheets(options, languages);
    if (options.showAllowed) {
        for (auto it = gathered.allowedFindings.cbegin(); it != gathered.allowedFindings.cend(); ++it) {
            out << "allowed: " << it.key() << ": " << it.value().detail << "\n    in "
                << it.value().variants.join(u", ") << '\n';
        }
    }
    for (auto it = gathered.findings.cbegin(); it != gathered.findings.cend(); ++it) {
        out << it.key() << ": " << it.value().detail << "\n    in " << it.value().variants.join(u", ") << '\n';
    }
    out << gathered.findings.size() << " findings, " << gathered.allowed << " allowed, " << gathered.errors
        << " errors; " << galleryEntries().size() << " entries in " << languages.join(u" and ") << ", "
        << jobs << " workers, " << clock.elapsed() / 1000.0 << " s\n";
    return gathered.findings.isEmpty() && gathered.errors == 0 ? 0 : 1;
}
