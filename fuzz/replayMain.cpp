// Runs a fuzz target over every file of the corpus folders named on the command line: the
// normal build's check that no input that ever crashed a reader crashes it again.

#include "fuzzInput.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

namespace {

// A target that picks its reader by the input's first byte: each seed must be named after the
// reader it feeds (a seed named after another reader fuzzes the wrong one), and every reader
// needs a seed (when a whole corpus folder is replayed). Gives the faults, one a line.
QStringList seedFaults(const QStringList &paths, bool wholeCorpus)
{
    const QStringList &readers = fuzz::readerNames();
    if (readers.isEmpty()) {
        return {};
    }
    QStringList faults;
    QSet<qsizetype> seeded;
    for (const QString &path : paths) {
        QFile file(path);
        const QByteArray first = file.open(QIODevice::ReadOnly) ? file.read(1) : QByteArray();
        const QString name = QFileInfo(path).fileName().section(u'_', 0, 0);
        const qsizetype place = first.isEmpty() ? -1 : qsizetype(static_cast<unsigned char>(first.at(0)));
        if (place < 0 || place >= readers.size()) {
            faults.append(QStringLiteral("%1: its first byte (%2) is no reader's place (0 to %3)")
                              .arg(path).arg(place).arg(readers.size() - 1));
            continue;
        }
        seeded.insert(place);
        if (name != readers.at(place)) {
            faults.append(QStringLiteral("%1: its first byte (%2) picks %3, not %4")
                              .arg(path).arg(place).arg(readers.at(place), name));
        }
    }
    for (qsizetype place = 0; wholeCorpus && place < readers.size(); ++place) {
        if (!seeded.contains(place)) {
            faults.append(QStringLiteral("no seed for %1 (place %2)").arg(readers.at(place)).arg(place));
        }
    }
    return faults;
}

}  // namespace

int main(int argc, char **argv)
{
    int replayed = 0;
    QStringList all;
    bool wholeCorpus = false;
    for (int i = 1; i < argc; ++i) {
        const QString root = QString::fromLocal8Bit(argv[i]);
        QStringList paths;
        if (QFileInfo(root).isDir()) {
            wholeCorpus = true;
            QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                paths.append(files.next());
            }
        } else {
            paths.append(root);
        }
        paths.sort();
        for (const QString &path : std::as_const(paths)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray input = file.readAll();
            // Named first, so the input that crashes is the last line printed.
            std::printf("%s\n", qPrintable(path));
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
            ++replayed;
        }
        all += paths;
    }
    std::printf("replayed %d inputs\n", replayed);
    const QStringList faults = seedFaults(all, wholeCorpus);
    for (const QString &fault : faults) {
        std::fprintf(stderr, "%s\n", qPrintable(fault));
    }
    // An empty or missing corpus replays nothing and proves nothing.
    return replayed > 0 && faults.isEmpty() ? 0 : 1;
}
