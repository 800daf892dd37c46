/*
 * Creates a business on the server, then sends its logo and its social accounts one after another.
 * The new id is written into the record first, because both later steps send it. A failure of the
 * first step ends the run; later ones are collected in the outcome. The shared pointer keeps the
 * record alive across the awaits.
 */
#include "models/masterCreate.h"

#include "core/utils.h"
#include "models/myImage.h"

#include <QCoroTimer>

#include <stdexcept>

namespace {

// None when the file cannot be read: a logo that cannot be sent is forgotten.
std::optional<QString> readBase64(const QString &file)
{
    try {
        return Utils::setFileToBase64(file);
    } catch (const std::runtime_error &) {
        return std::nullopt;
    }
}

// The address of the uploaded logo; none when it failed.
QCoro::Task<std::optional<QString>> sendLogo(std::shared_ptr<Master> master)
{
    const std::optional<QString> base64 = readBase64(master->logoFile.value_or(QString()));
    if (!base64) {
        master->logoFile.reset();
        co_return std::nullopt;
    }
    master->logoBase64 = *base64;
    const MyResult result = co_await Master::requestLogoChange(master->id, *base64);
    Parsed<MyImage> image = dataToMyImage(result);
    // A refused upload and an unreadable answer are treated alike: the picked file and its bytes
    // are both dropped from the record.
    if (!result.status || !image) {
        master->logoFile.reset();
        master->logoBase64.clear();
        co_return std::nullopt;
    }
    co_return image->url;
}

}  // namespace

QCoro::Task<MasterCreation> createMaster(std::shared_ptr<Master> master, std::chrono::milliseconds settle)
{
    MasterCreation outcome;
    outcome.result = co_await master->requestCreate();
    if (!outcome.result.status) {
        co_return outcome;
    }
    Parsed<Master> created = dataToMaster(outcome.result);
    if (!created) {
        outcome.result = MyResult::error(created.error().message());
        co_return outcome;
    }
    // Only these two are copied for now. Replacing the whole record here would wipe logoFile and
    // snsAccounts, which the steps below still read.
    master->id = created->id;
    master->name = created->name;
    std::optional<QString> logoUrl;
    if (master->logoFile) {
        logoUrl = co_await sendLogo(master);
        outcome.logoFailed = !logoUrl.has_value();
    }
    // By index: the list may change while a request is under way.
    for (qsizetype i = 0; i < master->snsAccounts.size(); ++i) {
        master->snsAccounts[i].masterId = master->id;
        // A copy, since a reference into the list could dangle if the list changes during the
        // await. The same copy is reported on failure.
        const MasterSns account = master->snsAccounts.at(i);
        const MyResult sent = co_await account.requestCreate();
        if (!sent.status) {
            outcome.failedAccounts.append(account);
        }
    }
    co_await QCoro::sleepFor(settle);
    *master = std::move(created).value();
    // The created record was answered before the logo was sent, so the new address is put back
    // after the replacement.
    if (logoUrl) {
        master->logoUrl = *logoUrl;
    }
    co_return outcome;
}
