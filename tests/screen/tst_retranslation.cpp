// A change of the interface language re-reads the texts of what is open, in place: the same
// widgets show the new words, and what the user typed and the dialogs over it stay.

#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/showLoadingDialog.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/modals/imageActionSheet.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "providers/loading.h"
#include "support/accessibleLookup.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/testRegistry.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;
using kelmtest::findAccessible;
using kelmtest::ScreenFixture;

namespace {

// Opens something with translated buttons over the window.
using RetranslatedOpener = std::function<void(QWidget *window)>;

// The note is handed over as ready text, not as a key, so it stays Mongolian after the switch. The
// buttons are what the tests look up, by the keys "yes" and "no".
void openYesNo(QWidget *window)
{
    const YesNoDialogOptions question{.note = u"Устгах уу?"_s};
    detached(showYesNoDialog(question), window);
}

// Two steps: the overlay is shown first, then its shared holder gets the error text with the flag
// true. The "close" row expects its button in this state.
void openLoadingError(QWidget *)
{
    showLoadingDialog(u"Ачаалж байна"_s);
    LoadingDialog::holder().setData(u"Алдаа гарлаа"_s, true);
}

void openImageSheet(QWidget *window)
{
    detached(ImageActionSheet::open(), window);
}

// The button showing the key's text in the current language.
QObject *buttonOf(QWidget *window, const QString &key, bool capitals)
{
    // The key is resolved on each call, so the same arguments look for the Mongolian label before
    // a switch and the English one after it. A button still showing the old word is not found, and
    // the result is null.
    const QString title = Lang::get(key);
    QAccessibleInterface *button =
        findAccessible(window, QAccessible::Button, capitals ? title.toUpper() : title);
    return button ? button->object() : nullptr;
}

}  // namespace

// Test data columns store their values through Qt's meta-type system, so the function type is
// declared to it before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(RetranslatedOpener)

class TestRetranslation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each data row, also after a failed one, so the English set by one row does not
    // reach the next.
    void cleanup() { setCurrentLanguageCode(u"mn"_s); }

    void buttonsFollowTheLanguage_data()
    {
        QTest::addColumn<RetranslatedOpener>("open");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("capitals");
        QTest::newRow("yes of a question") << RetranslatedOpener(openYesNo) << u"yes"_s << true;
        QTest::newRow("no of a question") << RetranslatedOpener(openYesNo) << u"no"_s << true;
        QTest::newRow("close of the loading overlay") << RetranslatedOpener(openLoadingError) << u"close"_s << true;
        QTest::newRow("camera of the picture sheet") << RetranslatedOpener(openImageSheet) << u"take_picture"_s << false;
        QTest::newRow("gallery of the picture sheet") << RetranslatedOpener(openImageSheet) << u"choose_picture"_s << false;
    }

    void buttonsFollowTheLanguage()
    {
        QFETCH(RetranslatedOpener, open);
        QFETCH(QString, key);
        QFETCH(bool, capitals);
        ScreenFixture s(ScreenFixture::Start::now);
        QWidget *window = s.window.get();
        open(window);
        // The opener may return before the button exists, so the lookup is repeated until it
        // succeeds or the timeout ends.
        QTRY_VERIFY_WITH_TIMEOUT(buttonOf(window, key, capitals), kelmtest::peerTimeout);
        QObject *before = buttonOf(window, key, capitals);
        const QString mongolian = Lang::get(key);

        setCurrentLanguageCode(u"en"_s);
        // If both languages had the same word, the lookup below would succeed without any change
        // of text.
        QVERIFY(Lang::get(key) != mongolian);
        // The English label must belong to the very object found before. A rebuilt dialog gives
        // another pointer, an unchanged label gives null. There is no waiting here, so the texts
        // must have changed by the time the setter returns.
        QCOMPARE(buttonOf(window, key, capitals), before);
    }

    void keepsTypedTextAndOpenDialog()
    {
        ScreenFixture s(ScreenFixture::Start::now);
        QWidget *window = s.window.get();
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        // Becomes null if the page's field is destroyed, so a rebuilt page shows as a failed check
        // and not as a dangling pointer.
        const QPointer<QLineEdit> entry = new QLineEdit(page);
        column->addWidget(entry);
        detached(Navigator::root()->push(page), window);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::root()->top(), page, kelmtest::peerTimeout);
        entry->setFocus();
        QTest::keyClicks(entry, u"Latte x2"_s);
        openYesNo(window);
        QTRY_VERIFY_WITH_TIMEOUT(buttonOf(window, u"yes"_s, true), kelmtest::peerTimeout);
        // Taken with the question already open, so losing either the page or a dialog counted in
        // the depth shows as a difference.
        const int depth = Navigator::root()->depth();

        setCurrentLanguageCode(u"en"_s);
        QVERIFY(entry);
        QCOMPARE(entry->text(), u"Latte x2"_s);
        QCOMPARE(Navigator::root()->depth(), depth);
        QVERIFY(buttonOf(window, u"yes"_s, true));
    }
};

KELM_TEST(TestRetranslation)
#include "tst_retranslation.moc"
