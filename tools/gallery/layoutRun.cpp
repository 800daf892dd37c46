#include "layoutRun.h"

#include "fastPng.h"
#include "galleryEntry.h"
#include "galleryScene.h"
#include "layoutAllowList.h"
#include "longestLanguage.h"

#include "check/layoutCheck.h"
#include "core/theme.h"
#include "localize/currentLanguage.h"
#include "localize/loader.h"
#include "providers/themeChanger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QTextStream>
#include <QThreadPool>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QList<QSize> layoutSizes = {{1080, 1920}, {1920, 1080}, {1366, 768}, {1024, 768}};
constexpr int thumbHeight = 270;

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

    QString name() const { return sizeName(size) + u'-' + themeName(theme) + u'-' + language; }
};

struct Shot {
    Variant variant;
    QImage thumb;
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
    PictureWriter() { m_pool.setMaxThreadCount(1); }
    ~PictureWriter() { m_pool.waitForDone(); }

    void write(const QImage &image, const QString &path)
    {
        m_pool.start([image, path] { savePicture(image, path); });
    }

private:
    QThreadPool m_pool;
};

// The entry's pictures in one: a row per theme and language, a column per size.
void saveContactSheet(const QString &entry, const QList<Shot> &shots, const QDir &folder, PictureWriter &writer)
{
    QList<QString> rows;
    QMap<QString, int> widths;  // by size, the widest thumb
    for (const Shot &shot : shots) {
        const QString row = themeName(shot.variant.theme) + u' ' + shot.variant.language;
        if (!rows.contains(row)) {
            rows.append(row);
        }
        const QString column = sizeName(shot.variant.size);
        widths[column] = qMax(widths.value(column), shot.thumb.width());
    }
    constexpr int gap = 12, label = 28;
    int width = gap;
    QMap<QString, int> left;
    for (const QSize &size : layoutSizes) {
        left[sizeName(size)] = width;
        width += widths.value(sizeName(size)) + gap;
    }
    QImage sheet(width, gap + rows.size() * (label + thumbHeight + gap), QImage::Format_RGB32);
    sheet.fill(QColor(0x40, 0x40, 0x40));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    for (const Shot &shot : shots) {
        const QString row = themeName(shot.variant.theme) + u' ' + shot.variant.language;
        const int top = gap + int(rows.indexOf(row)) * (label + thumbHeight + gap);
        const int x = left.value(sizeName(shot.variant.size));
        const int column = widths.value(sizeName(shot.variant.size));
        painter.drawText(QRect(x, top, column, label), Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(shot.variant.name(), Qt::ElideRight, column));
        painter.drawImage(x, top + label, shot.thumb);
    }
    painter.end();
    writer.write(sheet, folder.filePath(entry + u"-contact.png"_s));
}

void printFinding(QTextStream &out, const QString &kind, const QString &entry, const Variant &variant,
                  const layout::Finding &finding)
{
    out << kind << '\t' << entry << '\t' << variant.name() << '\t' << layout::ruleName(finding.rule) << '\t'
        << finding.widget << '\t' << finding.detail << '\n';
    out.flush();
}

// Shows one variant of the entry, saves it and checks it.
std::optional<Shot> showVariant(const GalleryEntry &entry, const Variant &variant,
                                GallerySandboxes &sandboxes, const LayoutRunOptions &options,
                                PictureWriter &writer)
{
    QTextStream out(stdout);
    GalleryScene scene(entry, variant.size, sandboxes);
    QWidget *root = scene.ready() ? scene.openEntry() : nullptr;
    if (!root) {
        out << "error\t" << entry.name << '\t' << variant.name() << "\tdid not open\n";
        out.flush();
        return std::nullopt;
    }
    QImage shot(variant.size, QImage::Format_RGB32);
    scene.window()->render(&shot);
    writer.write(shot, options.folder.filePath(entry.name + u'-' + variant.name() + u".png"_s));
    if (options.check) {
        const layout::CheckOptions check{.kiosk = entry.setup.mode == AppMode::kiosk};
        for (const layout::Finding &finding : layout::checkLayout(root, shot, check)) {
            printFinding(out, allowedBy(finding, entry.name) ? u"allowed"_s : u"finding"_s, entry.name, variant,
                         finding);
        }
    }
    return Shot{variant, shot.scaledToHeight(thumbHeight, Qt::SmoothTransformation)};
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
    for (const LanguageWidth &language : widths) {
        if (language.code != u"mn"_s) {
            languages.append(language.code);
            break;
        }
    }
    return languages;
}

// A kiosk is always light (the program forces it); every other mode shows both themes, starting
// with the one in force: a switch fewer.
QList<ThemeMode> themesOf(const GalleryEntry &entry, ThemeMode current)
{
    if (entry.setup.mode == AppMode::kiosk) {
        return {ThemeMode::light};
    }
    return current == ThemeMode::dark ? QList{ThemeMode::dark, ThemeMode::light}
                                      : QList{ThemeMode::light, ThemeMode::dark};
}

struct Reported {
    QString detail;
    QStringList variants;
};

}  // namespace

int runLayoutWorker(const LayoutRunOptions &options, int index, int count, const QStringList &languages)
{
    ThemeChanger changer;
    ThemeChanger::setCurrent(&changer);
    Theme::instance().follow(&changer);
    Theme::instance().setAppliesToApplication(true);
    GallerySandboxes sandboxes;
    PictureWriter writer;
    const QList<GalleryEntry> entries = galleryEntries();
    int position = 0;
    int failures = 0;
    for (const GalleryEntry &entry : entries) {
        if (!options.entries.isEmpty() && !options.entries.contains(entry.name)) {
            continue;
        }
        if (position++ % count != index) {
            continue;
        }
        QList<Shot> shots;
        for (const ThemeMode theme : themesOf(entry, changer.themeMode())) {
            changer.setThemeMode(theme);
            for (const QString &language : languages) {
                setCurrentLanguageCode(language);
                for (const QSize &size : layoutSizes) {
                    const std::optional<Shot> shot = showVariant(entry, {size, theme, language}, sandboxes, options, writer);
                    if (shot) {
                        shots.append(*shot);
                    } else {
                        ++failures;
                    }
                }
            }
        }
        saveContactSheet(entry.name, shots, options.folder, writer);
    }
    return failures == 0 ? 0 : 1;
}

int runLayout(const LayoutRunOptions &options)
{
    QElapsedTimer clock;
    clock.start();
    QTextStream out(stdout);
    const QStringList languages = checkedLanguages();
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < options.jobs; ++i) {
        auto worker = std::make_unique<QProcess>();
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{u"--worker"_s, QString::number(i) + u'/' + QString::number(options.jobs),
                              u"--languages"_s, languages.join(u',')};
        if (!options.check) {
            arguments << u"--no-check"_s;
        }
        for (const QString &entry : options.entries) {
            arguments << u"--entry"_s << entry;
        }
        arguments << options.folder.absolutePath();
        worker->start(QCoreApplication::applicationFilePath(), arguments);
        workers.push_back(std::move(worker));
    }
    // Their output is read as it comes, so no worker waits on a full pipe.
    QEventLoop loop;
    int running = int(workers.size());
    const auto ended = [&running, &loop] {
        if (--running == 0) {
            loop.quit();
        }
    };
    for (const auto &worker : workers) {
        QObject::connect(worker.get(), &QProcess::finished, &loop, ended);
        QObject::connect(worker.get(), &QProcess::errorOccurred, &loop, [ended](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                ended();
            }
        });
    }
    if (running > 0) {
        loop.exec();
    }
    QMap<QString, Reported> findings;  // by entry, rule and widget
    int allowed = 0;
    int errors = 0;
    for (const auto &worker : workers) {
        const QList<QByteArray> lines = worker->readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines) {
            const QStringList fields = QString::fromUtf8(line).split(u'\t');
            if (fields.first() == u"finding"_s && fields.size() == 6) {
                Reported &reported = findings[fields.at(1) + u": "_s + fields.at(3) + u": "_s + fields.at(4)];
                reported.detail = reported.detail.isEmpty() ? fields.at(5) : reported.detail;
                reported.variants.append(fields.at(2));
            } else if (fields.first() == u"allowed"_s) {
                ++allowed;
            } else if (fields.first() == u"error"_s) {
                out << fields.join(u' ') << '\n';
                ++errors;
            }
        }
        if (worker->exitStatus() != QProcess::NormalExit) {
            out << "a worker crashed\n";
            ++errors;
        }
    }
    for (auto it = findings.cbegin(); it != findings.cend(); ++it) {
        out << it.key() << ": " << it.value().detail << "\n    in " << it.value().variants.join(u", ") << '\n';
    }
    out << findings.size() << " findings, " << allowed << " allowed, " << errors << " errors; "
        << galleryEntries().size() << " entries in " << languages.join(u" and ") << ", "
        << options.jobs << " workers, " << clock.elapsed() / 1000.0 << " s\n";
    return findings.isEmpty() && errors == 0 ? 0 : 1;
}
