/*
 * Looks up a company by register number: request asks "merchant/info", and dataToMerchantInfo
 * reads the answer through fromJson.
 */
#include "models/ebarimtRegiserCheck.h"

#include "core/json.h"
#include "core/utils.h"
#include "models/apiRequest.h"

using namespace Qt::StringLiterals;

Parsed<EbarimtRegiserCheck> EbarimtRegiserCheck::fromJson(const QJsonObject &json)
{
    json::Reader r(json);
    EbarimtRegiserCheck company;
    // The four keys are required, so an answer lacking one fails the read instead of passing for a
    // company that was not found.
    company.found = r.required<bool>("found");
    company.vatpayer = r.required<bool>("vatpayer");
    company.citypayer = r.required<bool>("citypayer");
    company.name = r.required<QString>("name");
    return r.finish(std::move(company));
}

QCoro::Task<MyResult> EbarimtRegiserCheck::request(const QString &registerNo)
{
    return Utils::request(
        utils::myUrl(u"merchant/info"_s, apiRequest::query({{u"regno"_s, registerNo}})));
}

Parsed<EbarimtRegiserCheck> dataToMerchantInfo(const MyResult &result)
{
    return result.dataToObject<EbarimtRegiserCheck>();
}
