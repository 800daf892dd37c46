// The stand-ins of the screens not built yet: a page that names its kind, and for the settings
// the service screens it will open.

#include "components/buttons/button.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "shell/pageFactory.h"
#include "widgets/androidPrinter/androidPrinter.h"
#include "widgets/iconBrowser/iconBrowserWidget.h"
#include "widgets/menu/payment/dtbAndroidEx.h"
#include "widgets/placeholder/placeholderPage.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Until the settings page lands, its stand-in opens the service screens it will open.
QWidget *placeholderFor(PageKind kind)
{
    auto *page = new PlaceholderPage(pageName(kind));
    if (kind == PageKind::settings) {
        auto *layout = static_cast<QBoxLayout *>(page->layout());
        const auto opens = [layout](const QString &title, QWidget *(*make)()) {
            layout->addWidget(new Button(
                                  [make] {
                                      if (Navigator *navigator = Navigator::root()) {
                                          detached(navigator->push(make()), navigator);
                                      }
                                  },
                                  {.title = title, .backgroundColor = kitColors::brand, .fontColor = QColor(Qt::white)}),
                              0, Qt::AlignHCenter);
        };
        // The settings page's way to the login screen.
        opens(Lang::get(u"login"_s), []() -> QWidget * { return createPage(PageKind::login); });
        opens(QStringLiteral("Printer Test Widget"), []() -> QWidget * { return new AndroidPrinter; });
        opens(QStringLiteral("Terminal bridge example"), []() -> QWidget * { return new DTBAndroidEx; });
        // The settings footer's long press, until the settings page lands.
        layout->addWidget(new Button([] {}, {.title = QStringLiteral("Kelm"), .onLongPress = [] {
                                                 if (Navigator *navigator = Navigator::root()) {
                                                     detached(navigator->push(new IconBrowserWidget), navigator);
                                                 }
                                             }}),
                          0, Qt::AlignHCenter);
        layout->addSpacing(160);  // clear of the floating tab bar
    }
    return page;
}

[[maybe_unused]] const bool placeholdersRegistered = [] {
    registerPlaceholder(placeholderFor);
    return true;
}();

}  // namespace
