// Links the program hands to other applications. Links can come from the back office, so only
// the kinds the program means to open pass: a "file:" link or an unknown custom scheme could
// start a local program.

#include "core/config.h"
#include "core/launchSchemes.h"
#include "core/utils.h"

#include <QDesktopServices>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

bool allowed(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http"_s || scheme == u"https"_s) {
        return !url.host().isEmpty();
    }
    if (scheme == u"tel"_s || scheme == u"mailto"_s || scheme == launchSchemes::remoteSupport) {
        return true;
    }
    // Wallet apps' own schemes, named by the installation; "file" never counts as one.
    return scheme != u"file"_s && !scheme.isEmpty()
        && Config::current().walletSchemes.contains(scheme, Qt::CaseInsensitive);
}

}  // namespace

QCoro::Task<bool> Utils::launchURL(QString text)
{
    const QUrl url(text.trimmed());
    if (!url.isValid() || !allowed(url)) {
        // The link itself may carry personal data; its kind is enough to tell what happened.
        qWarning("Not opening a link of the kind \"%s\"", qPrintable(url.scheme()));
        co_return false;
    }
    co_return QDesktopServices::openUrl(url);
}
