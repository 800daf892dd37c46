// Renders the kit's bars and small elements in the light and the dark theme to PNG files, so
// their look can be checked without starting the program:
//     QT_QPA_PLATFORM=offscreen kelm_gallery /tmp/gallery
// writes <page>-light.png and <page>-dark.png there for every page below. With --options it
// shows the option selector on the sandbox's demo products instead (optionsGallery.h), with
// --cart the cart page (cartGallery.h).

#include "cartGallery.h"
#include "chefCards.h"
#include "keypadsPage.h"
#include "paymentDialogsPage.h"
#include "productTiles.h"

#include "components/appBars/pageAppBar.h"
#include "components/appBars/restaurantsAppBar.h"
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"
#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/widgets/checkBoxIcon.h"
#include "components/widgets/copyRight.h"
#include "components/widgets/emptyWidget.h"
#include "components/widgets/logoWithNamed.h"
#include "components/widgets/logo_widget.h"
#include "components/widgets/modalHeader.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "components/widgets/radioIcon.h"
#include "optionsGallery.h"
#include "peripherals.h"
#include "core/fonts.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "providers/themeChanger.h"
#include "sheets.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

QWidget *row(QList<QWidget *> widgets, int spacing = 16)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *widget : widgets) {
        layout->addWidget(widget, 0, Qt::AlignVCenter);
    }
    layout->addStretch();
    return box;
}

QWidget *card(QWidget *content)
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("galleryCard"));
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(QStringLiteral("#galleryCard { background: %1; border-radius: 16px; }")
                             .arg(Theme::colors().onBackground.name()));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(content);
    return frame;
}

QWidget *settingsAction()
{
    return new MyIconButton({.icon = Icons::settings, .onTap = [] {}});
}

// One page of the kit: both app bars, the small elements on cards, the floating bottom bar.
QWidget *page()
{
    auto *window = new QWidget;
    window->setAutoFillBackground(true);
    window->resize(960, 1080);
    utils::setRootWindow(window);
    auto *column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    column->addWidget(new PageAppBar({.title = QStringLiteral("Борлуулалтын тайлан"),
                                      .subTitle = QStringLiteral("Төв салбар"),
                                      .actions = {settingsAction()}}));
    column->addWidget(new RestaurantsAppBar({settingsAction()}, new LogoWidget({}),
                                            QStringLiteral("Kelm Burger"), 320,
                                            {.subTitle = QStringLiteral("Сансар салбар")}));
    column->addWidget(new PageAppBar(
        {.title = QStringLiteral("Тохиргоо"), .showBackButton = false, .centerTitle = false}));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(24, 4, 24, 0);
    body->setSpacing(12);
    body->addWidget(card(row({new RadioIcon(true), new RadioIcon(false), new CheckBoxIcon(true),
                              new CheckBoxIcon(false), new MySwitch(true), new MySwitch(false),
                              new LogoWidget({}), new MyText(QStringLiteral("Сонголтууд"))})));
    auto *sheet = new QVBoxLayout;
    sheet->addWidget(new ModalHeader(320.0), 0, Qt::AlignHCenter);
    auto *sheetBox = new QWidget;
    sheetBox->setLayout(sheet);
    body->addWidget(card(sheetBox));
    body->addWidget(card(row({new LogoWithNamed(QMargins(8, 8, 8, 8), QStringLiteral("kelm"),
                                                QStringLiteral("ЗАХИАЛГА · ТӨЛБӨР · ГАЛ ТОГОО")),
                              new EmptyWidget})));
    body->addWidget(new CopyRight);
    body->addStretch();
    column->addLayout(body, 1);

    new VeltraneBottomBar({.selectedIndex = 0,
                           .icons = {Icons::home, Icons::store, Icons::report,
                                     Icons::notifications, Icons::settings},
                           .onTap = [](int) {},
                           .itemSpacing = 4},
                          window);
    return window;
}

}  // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));
    if (argc < 2) {
        QTextStream(stderr) << "usage: kelm_gallery <output folder> | --options [output folder]"
                               " | --cart <role> [output folder]\n";
        return 2;
    }
    if (QString::fromLocal8Bit(argv[1]) == QStringLiteral("--options")) {
        loadFonts();
        Lang::install(initializeI18n());
        setCurrentLanguageCode(QStringLiteral("mn"));
        return runOptionsGallery(app.arguments().mid(2));
    }
    if (QString::fromLocal8Bit(argv[1]) == QStringLiteral("--cart")) {
        loadFonts();
        Lang::install(initializeI18n());
        setCurrentLanguageCode(QStringLiteral("mn"));
        return runCartGallery(app.arguments().mid(2));
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        QTextStream(stderr) << "cannot create " << folder.path() << "\n";
        return 1;
    }
    loadFonts();
    Lang::install(initializeI18n());
    setCurrentLanguageCode(QStringLiteral("mn"));

    ThemeChanger changer;
    Theme::instance().follow(&changer);
    Theme::instance().setAppliesToApplication(true);
    const std::pair<QString, QWidget *(*)()> pages[] = {{QStringLiteral("look"), page},
                                                         {QStringLiteral("keypads"), keypadsPage},
                                                         {QStringLiteral("payment-dialogs"), paymentDialogsPage},
                                                         {QStringLiteral("sheets"), sheetsPage},
                                                         {QStringLiteral("tiles-simple"), [] { return productTilesPage(false); }},
                                                         {QStringLiteral("tiles-fill"), [] { return productTilesPage(true); }},
                                                         {QStringLiteral("chef-cards"), chefCardsPage},
                                                         {QStringLiteral("peripherals"), peripheralsPage},
                                                         {QStringLiteral("databank"), databankPage},
                                                         {QStringLiteral("group-filter"), groupFilterPage},
                                                         {QStringLiteral("returns"), returnsPage},
                                                         {QStringLiteral("svg-icons"), svgIconsPage}};
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        changer.setThemeMode(mode);
        for (const auto &[prefix, build] : pages) {
            std::unique_ptr<QWidget> window(build());
            window->show();
            app.processEvents();
            const QString name = prefix + (mode == ThemeMode::dark ? QStringLiteral("-dark.png")
                                                                   : QStringLiteral("-light.png"));
            if (!window->grab().save(folder.filePath(name))) {
                QTextStream(stderr) << "cannot write " << folder.filePath(name) << "\n";
                return 1;
            }
            QTextStream(stdout) << folder.filePath(name) << "\n";
        }
    }
    return 0;
}
