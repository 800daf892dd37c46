// The cloud drive's answers: the first field names the reader ("files" for a folder's listing,
// "token" for the sign-in's token endpoint), the rest is the body it reads.

#include "fuzzInput.h"

#include "models/driveFile.h"
#include "services/driveToken.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = fuzz::fields(fuzz::bytes(data, size), 2);
    const QByteArray body = parts.value(1);
    if (parts.at(0) == "files") {
        const Parsed<QList<DriveFile>> files = readDriveFiles(body);
        if (files) {
            for (const DriveFile &file : *files) {
                (void)file.isFolder();
                (void)file.isImage();
                (void)file.isSvg();
            }
        }
    } else if (parts.at(0) == "token") {
        const Parsed<DriveToken> token = readDriveToken(body);
        if (!token) {
            (void)token.error().message();
        }
    }
    return 0;
}
