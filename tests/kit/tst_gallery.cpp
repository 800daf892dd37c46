// A picture gallery of the kit's dialogs, overlay, buttons and texts in both themes, for a
// person to look at. It writes PNG files only when KELM_GALLERY_DIR names a folder:
//     KELM_GALLERY_DIR=/tmp/kelm-gallery tst_kit KitGallery

#include "components/animated/animatedButton.h"
#include "components/buttons/chooseButton.h"
#include "components/buttons/dialogButton.h"
#include "components/buttons/homeButton.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/buttons/saveButton.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingDialog.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/modals/imageActionSheet.h"
#include "components/widgets/myText.h"
#include "core/theme.h"
#include "kitTestSupport.h"
#include "providers/loading.h"
#include "providers/themeChanger.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using kittest::watch;

namespace {

// Puts the kit's widgets and dialogs on an offscreen window and saves a picture of each view, once
// per theme; no picture is compared with another. buttonsPage() builds the first view, and
// gallery() then opens the dialogs one by one. The order there matters: a dialog has to be on top
// when capture() runs, and closeAll() clears it away before the next one opens. The theme and the
// loading dialog's holder are shared by the whole process, so cleanup() puts both back.
QWidget *buttonsPage()
{
    auto *page = new QWidget;
    // A plain widget paints no background of its own; this fills it with the palette's colour, so
    // the page follows the theme.
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(14);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new MyBackButton);
    // The stretch of 1 gives the title the free width and pushes the icon buttons to the right
    // edge.
    bar->addWidget(new MyText(u"Захиалга #1024"_s, {.fontWeight = QFont::Bold, .maxLines = 1}), 1);
    bar->addWidget(new MyIconButton({.icon = Icons::trash}));
    bar->addWidget(new MyIconButton({.icon = Icons::print, .isActive = false}));
    column->addLayout(bar);
    column->addWidget(new MyText(ExtendedString::toInlineSpan(
        u"Нийт дүн #moneybold_125000.5 ₮, хөнгөлөлт #bold_10% ба #italic_хүргэлт_үнэгүй"_s)));
    // Too long for its single line on purpose, so the picture shows how a text is cut off.
    column->addWidget(new MyText(
        u"Маш урт тайлбар бүхий бүтээгдэхүүний нэр нэг мөрөнд багтахгүй тул цэгээр төгсөнө"_s,
        {.maxLines = 1}));
    column->addWidget(new ChooseButton(nullptr, u"Салбар сонгох"_s));
    auto *tiles = new QHBoxLayout;
    tiles->addWidget(new HomeButton(QFont::Bold, u":/assets/images/logo.svg"_s, nullptr,
                                    u"Захиалга"_s, 14, 120, 160));
    tiles->addWidget(new HomeButton(QFont::Bold, std::nullopt, nullptr, u"Тайлан"_s, 14, 120, 160));
    tiles->addStretch();
    tiles->addWidget(new AnimatedButton(nullptr));
    column->addLayout(tiles);
    // Takes the spare height, which keeps the rows below at the bottom of the page.
    column->addStretch();
    auto *dialogRow = new QHBoxLayout;
    dialogRow->addWidget(new DialogButton(nullptr, u"Болих"_s));
    dialogRow->addWidget(new DialogButton(nullptr, u"Устгах"_s, {.fontColor = kitColors::destructive}));
    column->addLayout(dialogRow);
    // Inactive because of the false argument, so the picture has the faded look right above an
    // active button.
    column->addWidget(new SaveButton(std::nullopt, false, nullptr, u"Хадгалах"_s));
    column->addWidget(new NextButton([] {}, u"Төлбөр төлөх"_s));
    return page;
}

}  // namespace

class KitGallery : public QObject {
    Q_OBJECT
    QDir m_folder;
    // Made in gallery() and not in init(), so a skipped run opens no window. It is null then, and
    // resetting it does no harm.
    std::unique_ptr<kittest::Window> m_window;
    // Lent to LoadingDialog by pointer from init() until cleanup(). The test changes the loading
    // dialog through it.
    Loading m_loading;

    // Runs the pending events first, so that layout and colours are up to date in the picture. The
    // file name starts with the theme in force, as in dark-yesNo.png. A failed save marks the test
    // as failed but returns only from here, so the later pictures are still written.
    void capture(const QString &name)
    {
        QCoreApplication::processEvents();
        const QString theme = Theme::instance().isDark() ? u"dark"_s : u"light"_s;
        const QString file = m_folder.filePath(theme + u'-' + name + u".png"_s);
        QVERIFY2(m_window->window->grab().save(file), qPrintable(file));
    }

    // Pops down to the window's first page. The first call therefore removes the buttons page too,
    // and the later dialogs stand over the first page.
    void closeAll()
    {
        while (m_window->navigator->depth() > 1) {
            m_window->navigator->pop();
        }
    }

private Q_SLOTS:
    void init() { LoadingDialog::setHolder(&m_loading); }

    void cleanup()
    {
        // The window goes first, so no dialog is left open when its holder is taken away.
        m_window.reset();
        LoadingDialog::setHolder(nullptr);
        Theme::instance().setAppliesToApplication(false);
        ThemeChanger light;  // the other tests expect the light theme
        Theme::instance().follow(&light);
        Theme::instance().follow(nullptr);
    }

    void gallery_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void gallery()
    {
        QFETCH(bool, dark);
        const QString folder = qEnvironmentVariable("KELM_GALLERY_DIR");
        // Without a folder the test counts as skipped, and this happens before the theme or a
        // window is touched.
        if (folder.isEmpty()) {
            QSKIP("set KELM_GALLERY_DIR to write the gallery");
        }
        // mkpath() also succeeds when the folder is already there, so a second run writes over the
        // pictures of the first.
        QVERIFY(QDir().mkpath(folder));
        m_folder = QDir(folder);
        ThemeChanger changer;
        changer.setThemeMode(dark ? ThemeMode::dark : ThemeMode::light);
        Theme::instance().follow(&changer);
        Theme::instance().setAppliesToApplication(true);
        // Built after the theme is set, so the widgets start out in its colours.
        m_window = std::make_unique<kittest::Window>(QSize(1024, 700));
        watch(m_window->navigator->push(buttonsPage()));
        capture(u"buttons"_s);

        watch(showInfoDialog(u"Захиалга амжилттай илгээгдлээ."_s, {.title = u"Амжилттай"_s}));
        capture(u"info"_s);
        closeAll();
        watch(showYesNoDialog({.title = u"Бүтээгдэхүүн устгах"_s,
                               .note = u"Сагснаас энэ бүтээгдэхүүнийг устгах уу?"_s,
                               .yesBtnTitle = u"Устгах"_s,
                               .yesBtnTitleColor = kitColors::destructive}));
        capture(u"yesNo"_s);
        closeAll();
        m_loading.setCloseButton();
        showLoadingDialog(u"Түр хүлээнэ үү"_s);
        capture(u"loading"_s);
        closeAll();
        showLoadingDialog(QString());
        capture(u"loadingNoText"_s);
        // Changes the dialog that is already open, so there is no closeAll() before this picture.
        m_loading.setData(u"Сервертэй холбогдож чадсангүй. Интернэт холболтоо шалгана уу."_s, true);
        capture(u"loadingError"_s);
        closeAll();
        watch(ImageActionSheet::open());
        capture(u"imageActionSheet"_s);
        closeAll();
    }
};

KELM_TEST(KitGallery)
#include "tst_gallery.moc"
