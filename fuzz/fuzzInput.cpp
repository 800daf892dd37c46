/*
 * Turns a fuzz target's raw bytes into Qt values and keeps the process-wide state the targets
 * share. Input bytes are copied, then split into fields or parsed as an envelope. The application
 * object, scratch folder and reader names live in function-local statics, so each is made on first
 * use. Names must be given before the replay asks for them.
 */
#include "fuzzInput.h"

#include "core/json.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Millions of inputs each warn about what is wrong with them: only a fatal message is shown.
void fatalMessagesOnly(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

// Installed before the first input, for every target.
[[maybe_unused]] const QtMessageHandler previousFuzzMessageHandler = qInstallMessageHandler(fatalMessagesOnly);

QStringList &namedReaders()
{
    // Built on first call, so a target's namespace-scope initialiser can fill it whichever source
    // file is initialised first.
    static QStringList names;
    return names;
}

}  // namespace

namespace fuzz {

QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

std::optional<MyResult> answerAfterFirstByte(const uint8_t *data, size_t size)
{
    // Must come before the subtraction below: size is unsigned, so 0 - 1 would wrap to a huge
    // length.
    if (size == 0) {
        return std::nullopt;
    }
    const Parsed<QJsonValue> body = json::parse(bytes(data + 1, size - 1));
    if (!body) {
        return std::nullopt;
    }
    Parsed<MyResult> result = MyResult::fromJson(*body);
    if (!result) {
        return std::nullopt;
    }
    return std::move(result).value();
}

QList<QByteArray> fields(const QByteArray &input, int count)
{
    QList<QByteArray> parts;
    qsizetype from = 0;
    while (parts.size() < count - 1) {
        const qsizetype at = input.indexOf(fieldSeparator, from);
        if (at < 0) {
            break;
        }
        parts.append(input.sliced(from, at - from));
        from = at + 1;
    }
    // Runs even with no separator found, so the list is never empty and callers may take at(0).
    // With count 2, a, b and c joined by separators give "a" and then b and c still joined.
    parts.append(input.sliced(from));
    return parts;
}

void ensureApplication()
{
    if (QCoreApplication::instance()) {
        return;
    }
    // Static because QCoreApplication keeps a reference to argc and uses argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "kelm-fuzz";
    static char *argv[] = {name, nullptr};
    QStandardPaths::setTestModeEnabled(true);
    new QCoreApplication(argc, argv);
}

QString scratchFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

bool nameReaders(QStringList names)
{
    namedReaders() = std::move(names);
    return true;
}

const QStringList &readerNames()
{
    return namedReaders();
}

QString writeScratch(const QString &name, const QByteArray &content)
{
    const QString path = scratchFolder() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
        qFatal("fuzz: cannot write %s", qPrintable(path));
    }
    return path;
}

}  // namespace fuzz
