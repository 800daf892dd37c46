// Qt's own dialogs and menus in the interface language: the file dialog and a field's menu read
// our translation files, also in the languages Qt has no translation for; Qt's translation
// answers beneath for what ours leaves out; a language change reaches a dialog that is open.

#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "localize/qtTexts.h"
#include "support/testRegistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<QFileDialog> openDialog()
{
    auto dialog = std::make_unique<QFileDialog>();
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return dialog;
}

QString labelText(const QFileDialog &dialog, const QString &name)
{
    const auto *label = dialog.findChild<QLabel *>(name);
    return label ? label->text() : u"(no %1)"_s.arg(name);
}

QString openButtonText(const QFileDialog &dialog)
{
    const auto *box = dialog.findChild<QDialogButtonBox *>();
    const QPushButton *open = box ? box->button(QDialogButtonBox::Open) : nullptr;
    return open ? open->text() : u"(no open button)"_s;
}

// The words of Qt's English texts that Mongolian never uses.
QSet<QString> englishWords()
{
    static const QRegularExpression word(u"[A-Za-z]{3,}"_s);
    const Translations tables = initializeI18n();
    QSet<QString> mongolian;
    for (const QString &text : tables.value(u"mn"_s)) {
        for (auto it = word.globalMatch(text); it.hasNext();) {
            mongolian.insert(it.next().captured().toLower());
        }
    }
    QSet<QString> words;
    const TranslationTable english = tables.value(u"en"_s);
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        if (!it.key().startsWith(u"qt/"_s)) {
            continue;
        }
        QString text = *it;
        for (auto match = word.globalMatch(text.remove(u'&')); match.hasNext();) {
            const QString found = match.next().captured().toLower();
            if (!mongolian.contains(found)) {
                words.insert(found);
            }
        }
    }
    return words;
}

// Every text the dialog shows or names, but the files and folders of the disk.
QStringList shownTexts(QWidget *dialog)
{
    QStringList texts;
    QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    widgets.append(dialog);
    for (QWidget *widget : std::as_const(widgets)) {
        texts << widget->windowTitle() << widget->toolTip() << widget->accessibleName();
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            texts << label->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            texts << button->text();
        } else if (auto *header = qobject_cast<QHeaderView *>(widget); header && header->model()) {
            for (int column = 0; column < header->model()->columnCount(); ++column) {
                texts << header->model()->headerData(column, Qt::Horizontal).toString();
            }
        } else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->objectName() != u"lookInCombo"_s) {
            for (int i = 0; i < combo->count(); ++i) {
                texts << combo->itemText(i);
            }
        }
    }
    return texts;
}

QStringList englishIn(const QStringList &texts, const QSet<QString> &english)
{
    static const QRegularExpression word(u"[A-Za-z]{3,}"_s);
    QStringList found;
    for (QString text : texts) {
        for (auto it = word.globalMatch(text.remove(u'&')); it.hasNext();) {
            const QString seen = it.next().captured();
            if (english.contains(seen.toLower())) {
                found << u"\"%1\" in \"%2\""_s.arg(seen, text);
            }
        }
    }
    return found;
}

}  // namespace

class TestQtTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Lang::install(initializeI18n());
        followLanguageInQtTexts();
    }

    void cleanup() { setCurrentLanguageCode(u"mn"_s); }

    void fileDialog_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lookIn");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("open");
        // Languages Qt has no translation for.
        QTest::newRow("mn") << u"mn"_s << u"Харах газар:"_s << u"Файлын нэр:"_s << u"Нээх"_s;
        QTest::newRow("kk") << u"kk"_s << u"Қайдан іздеу:"_s << u"Файл атауы:"_s << u"Ашу"_s;
        // Ours over Qt's own.
        QTest::newRow("ru") << u"ru"_s << u"Папка:"_s << u"Имя файла:"_s << u"Открыть"_s;
        QTest::newRow("en") << u"en"_s << u"Look in:"_s << u"File &name:"_s << u"&Open"_s;
    }

    void fileDialog()
    {
        QFETCH(QString, language);
        QFETCH(QString, lookIn);
        QFETCH(QString, fileName);
        QFETCH(QString, open);
        setCurrentLanguageCode(language);
        const std::unique_ptr<QFileDialog> dialog = openDialog();
        QCOMPARE(labelText(*dialog, u"lookInLabel"_s), lookIn);
        QCOMPARE(labelText(*dialog, u"fileNameLabel"_s), fileName);
        QCOMPARE(openButtonText(*dialog), open);
    }

    // Nothing of the file dialog or a field's menu is left in English on a Mongolian screen.
    void noEnglishOnMongolianScreens()
    {
        const QSet<QString> english = englishWords();
        QVERIFY(english.contains(u"look"_s));
        setCurrentLanguageCode(u"mn"_s);
        const std::unique_ptr<QFileDialog> dialog = openDialog();
        QStringList texts = shownTexts(dialog.get());
        QLineEdit field;
        field.setText(u"Бууз"_s);
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        for (const QAction *action : menu->actions()) {
            texts << action->text().section(u'\t', 0, 0);
        }
        QVERIFY(texts.contains(u"Хуулах"_s));
        // The kind of each file and folder its list shows.
        const QFileIconProvider kinds;
        texts << kinds.type(QFileInfo(QDir::tempPath())) << kinds.type(QFileInfo(QCoreApplication::applicationFilePath()));
        QVERIFY(texts.contains(u"Хавтас"_s));
        const QStringList found = englishIn(texts, english);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // An open dialog follows a change of language.
    void openDialogFollowsTheLanguage()
    {
        setCurrentLanguageCode(u"mn"_s);
        const std::unique_ptr<QFileDialog> dialog = openDialog();
        QCOMPARE(labelText(*dialog, u"lookInLabel"_s), u"Харах газар:"_s);
        setCurrentLanguageCode(u"kk"_s);
        // Qt tells each window of the change through a posted event.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(labelText(*dialog, u"lookInLabel"_s), u"Қайдан іздеу:"_s);
    }

    // What our files leave out comes from Qt's translation where Qt ships one.
    void qtTranslationBeneath()
    {
        setCurrentLanguageCode(u"ru"_s);
        QVERIFY2(QCoreApplication::translate("QPrintDialog", "&Options >>") != u"&Options >>"_s,
                 "Qt's translations are not installed (qt6-translations-l10n, scripts/setup)");
        setCurrentLanguageCode(u"mn"_s);
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), u"Харах газар:"_s);
    }
};

KELM_TEST(TestQtTexts)
#include "tst_qtTexts.moc"
