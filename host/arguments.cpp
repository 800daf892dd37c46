#include "arguments.h"

#include <QStringDecoder>

QStringList decodeArguments(const std::vector<std::string> &utf8)
{
    QStringList arguments;
    arguments.reserve(static_cast<qsizetype>(utf8.size()));
    for (const std::string &argument : utf8) {
        // Qt 6 takes the locale's encoding on Unix to be UTF-8; Windows hands us UTF-8.
        // Stateless: a cut-off sequence at the end is an error too; a leading BOM is kept, it is text.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(QByteArrayView(argument.data(), qsizetype(argument.size())));
        arguments.append(decoder.hasError() ? QString() : text);
    }
    return arguments;
}

std::vector<std::string> copyArguments(int argc, const char *const *argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i] ? argv[i] : "");
    }
    return arguments;
}
