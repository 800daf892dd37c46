/*
 * Checks the shipped translation files against each other and against the app's sources. The
 * Mongolian file is the reference: every other language must have the same keys and take the same
 * value marks. Further tests look for texts left in English, compare initializeI18n with reading
 * each file singly, and use the key scanner to find keys in code that lack a text. The last test
 * runs the scanner itself on short snippets, since a form it overlooked would let a missing key
 * pass unnoticed.
 */
#include "core/utils.h"
#include "keyScanner.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "support/testPaths.h"
#include "support/testRegistry.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Gives an empty table both when the asset is absent and when it does not parse. shippedFile reads
// the asset step by step instead, so that it can tell the two apart and show the parser's error.
TranslationTable readShipped(const QString &code)
{
    const std::optional<QByteArray> json = loadJsonFromAsset(code);
    if (!json) {
        return {};
    }
    return translationTableFromJson(*json).value_or(TranslationTable());
}

// A template because it serves both a single table, keyed by text key, and the whole set of
// tables, keyed by language code.
template <typename Table>
QSet<QString> keysOf(const Table &table)
{
    return {table.keyBegin(), table.keyEnd()};
}

// A QSet has no fixed order, so lists are sorted before they are compared or printed in a failure
// message.
QStringList sorted(QSet<QString> keys)
{
    QStringList list(keys.begin(), keys.end());
    list.sort();
    return list;
}

// The value marks a text takes ("#key_1" for Lang::getDynamic, "%1" for QString::arg); a
// translation must keep every mark of the Mongolian text.
QStringList marksOf(const QString &text)
{
    // Takes one digit per mark. Repeats collapse in the set, so "#key_1 ба #key_1, #key_2" yields
    // #key_1 and #key_2, and a translation may use a mark more or fewer times than Mongolian as
    // long as it uses it.
    static const QRegularExpression mark(QStringLiteral("#key_[0-9]|%[0-9]"));
    QSet<QString> marks;
    for (auto it = mark.globalMatch(text); it.hasNext();) {
        marks.insert(it.next().captured());
    }
    return sorted(marks);
}

}  // namespace

class TestTranslationFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shippedFile_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString &code : utils::languages) {
            QTest::newRow(qPrintable(code)) << code;
        }
    }

    void shippedFile()
    {
        QFETCH(QString, code);
        const std::optional<QByteArray> json = loadJsonFromAsset(code);
        QVERIFY2(json, "not compiled into the program");
        QString error;
        const std::optional<TranslationTable> table = translationTableFromJson(*json, &error);
        QVERIFY2(table, qPrintable(error));

        const TranslationTable mongolian = readShipped(QStringLiteral("mn"));
        // Without this, an empty Mongolian table would equal another empty one and the comparisons
        // below would pass with nothing checked.
        QVERIFY(!mongolian.isEmpty());
        const QSet<QString> keys = keysOf(*table);
        const QSet<QString> reference = keysOf(mongolian);
        // Compares in both directions: with a and b in Mongolian and b and c here, the message
        // says a is missing and c is not in mn. Both lists go into one arg call, so a %1 inside a
        // key is not replaced in turn.
        QVERIFY2(keys == reference,
                 qPrintable(QStringLiteral("missing: %1; not in mn: %2")
                                .arg(sorted(reference - keys).join(u", "),
                                     sorted(keys - reference).join(u", "))));
        for (auto it = table->cbegin(); it != table->cend(); ++it) {
            // A text of nothing but spaces counts as empty.
            QVERIFY2(!it->trimmed().isEmpty(), qPrintable(it.key() + QStringLiteral(" is empty")));
            QVERIFY2(marksOf(*it) == marksOf(mongolian.value(it.key())),
                     qPrintable(it.key() + QStringLiteral(" does not take the values mn takes")));
        }
    }

    // A text left as the English one shows English on that language's screens. Names, the same
    // in every language and so in Mongolian too, and words a language shares with English stay.
    void noTextLeftInEnglish()
    {
        // Each entry is a language code, a colon and the key, and excuses that key in that
        // language only. A translation that rightly equals the English text must be added here, or
        // the test fails.
        static const QSet<QString> sharedWords = {
            u"es:no"_s, u"es:web"_s, u"es:error"_s, u"es:total_amount"_s, u"es:total_payment"_s,
            u"es:qt/QFileDialog/Alias"_s, u"es:qt/QAbstractFileIconProvider/Alias"_s,
            u"fr:bonus"_s, u"fr:notification"_s, u"fr:tab_notifications"_s, u"fr:logo"_s, u"fr:table"_s,
            u"fr:sub_product"_s, u"fr:sub_products"_s, u"fr:date"_s, u"fr:contact"_s, u"fr:mail"_s,
            u"fr:total_amount"_s, u"fr:total_payment"_s, u"fr:animation"_s, u"fr:coefficient"_s,
            u"fr:image"_s, u"fr:menu_sort_tutorial"_s, u"fr:portions"_s, u"fr:calories_with_kcal"_s,
            u"fr:note"_s, u"fr:ok"_s, u"fr:coupon"_s, u"fr:qt/QFileDialog/Alias"_s,
            u"fr:qt/QAbstractFileIconProvider/Alias"_s, u"fr:qt/QFileSystemModel/Type"_s,
            u"fr:qt/QPlatformTheme/OK"_s,
            u"it:no"_s, u"it:bonus"_s, u"it:logo"_s, u"it:mail"_s, u"it:tab_home"_s, u"it:password"_s,
            u"it:sns_url"_s, u"it:ok"_s, u"it:coupon"_s, u"it:qt/QFileDialog/Alias"_s,
            u"it:qt/QAbstractFileIconProvider/Alias"_s, u"it:qt/QFileDialog/File"_s,
            u"it:qt/QAbstractFileIconProvider/File"_s, u"it:qt/QFileSystemModel/Computer"_s,
            u"it:qt/QPlatformTheme/OK"_s,
            u"ja:ok"_s, u"ja:qt/QPlatformTheme/OK"_s,
            u"ru:mail"_s,
        };
        // A text without Latin letters, such as a bare number or sign, has no English in it to
        // leave behind.
        static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
        const TranslationTable english = readShipped(u"en"_s);
        const TranslationTable mongolian = readShipped(u"mn"_s);
        QStringList left;
        for (const QString &code : utils::languages) {
            if (code == u"en"_s) {
                continue;
            }
            const TranslationTable table = readShipped(code);
            for (auto it = english.cbegin(); it != english.cend(); ++it) {
                // When Mongolian too has the very same text, it is taken for a name and passes in
                // every language.
                const bool aName = mongolian.value(it.key()) == *it;
                // A key missing from the table gives an empty string, which cannot equal an
                // English text with letters, so missing keys are left to shippedFile.
                if (table.value(it.key()) == *it && it->contains(letters) && !aName
                    && !sharedWords.contains(code + u':' + it.key())) {
                    left << code + u':' + it.key() + u" \""_s + *it + u'"';
                }
            }
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
    }

    void initializeI18nReadsEveryFile()
    {
        // Must come before initializeI18n: from here on any warning logged in this test fails it,
        // so a file the loader complains about cannot slip through.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const Translations translations = initializeI18n();
        // Compares the set of languages first, so that an extra table is noticed as well; the loop
        // below looks only at the listed codes.
        QCOMPARE(sorted(keysOf(translations)), sorted({utils::languages.begin(), utils::languages.end()}));
        for (const QString &code : utils::languages) {
            QCOMPARE(translations.value(code), readShipped(code));
        }
    }

    // The sheet names each language as its speakers do: the name its own table gives it.
    void languagesShowTheirOwnNames()
    {
        // For each entry, the name is looked up under nameKey in the table of that same language,
        // not in the current language's table.
        for (const Language &language : languagesa) {
            QCOMPARE(language.displayName, readShipped(language.code).value(language.nameKey));
        }
    }

    // A key written in code, or named by the language sheet, must have a text in every language.
    void keysUsedInCodeHaveTexts()
    {
        QStringList unreadable;
        QHash<QString, QString> used =
            literalTranslationKeysUnder(kelmtest::paths::source(QStringLiteral("app")), &unreadable);
        // Keys of a skipped file would go unchecked, so an unreadable file fails the test.
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u", ")));
        for (const Language &language : languagesa) {
            // Replaces the file path if the scan has already found this key, so the message then
            // names languagesa as its place of use.
            used.insert(language.nameKey, QStringLiteral("languagesa"));
        }

        QStringList problems;
        for (const QString &code : utils::languages) {
            const TranslationTable table = readShipped(code);
            for (auto it = used.cbegin(); it != used.cend(); ++it) {
                // value() gives an empty string for an absent key, so absent and blank texts are
                // reported alike.
                if (table.value(it.key()).trimmed().isEmpty()) {
                    problems << QStringLiteral("%1.json lacks \"%2\" (used in %3)")
                                    .arg(code, it.key(), it.value());
                }
            }
        }
        // Entries come in hash order; sorting keeps the message the same from run to run.
        problems.sort();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The last two rows expect no keys: a key held in a variable cannot be read from the source,
    // and MyLang is a different class.
    void scannerSeesEveryLiteralForm_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("documented form") << "Lang::get(u\"close_app\"_s);" << QStringList{"close_app"};
        QTest::newRow("dynamic over lines")
            << "x = Lang::getDynamic(\n    u\"any_days_ago\"_s, QString::number(d));"
            << QStringList{"any_days_ago"};
        QTest::newRow("QStringLiteral") << "Lang::get(QStringLiteral(\"yes\"))" << QStringList{"yes"};
        QTest::newRow("plain literal") << "Lang::getString(\"no\")" << QStringList{"no"};
        QTest::newRow("several in one line")
            << "f(Lang::get(u\"a\"_s), Lang::get(u\"b\"_s));" << QStringList{"a", "b"};
        QTest::newRow("key from a variable") << "Lang::get(name)" << QStringList{};
        QTest::newRow("another class") << "MyLang::get(u\"c\"_s)" << QStringList{};
    }

    void scannerSeesEveryLiteralForm()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, keys);
        QCOMPARE(sorted(literalTranslationKeys(source)), sorted({keys.begin(), keys.end()}));
    }
};

KELM_TEST(TestTranslationFiles)
#include "tst_translationFiles.moc"
