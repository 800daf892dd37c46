#include "core/utils.h"
#include "kelmTestPaths.h"
#include "keyScanner.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "support/testRegistry.h"

#include <QRegularExpression>
#include <QTest>

namespace {

TranslationTable readShipped(const QString &code)
{
    const std::optional<QByteArray> json = loadJsonFromAsset(code);
    if (!json) {
        return {};
    }
    return translationTableFromJson(*json).value_or(TranslationTable());
}

template <typename Table>
QSet<QString> keysOf(const Table &table)
{
    return {table.keyBegin(), table.keyEnd()};
}

QStringList sorted(QSet<QString> keys)
{
    QStringList list(keys.begin(), keys.end());
    list.sort();
    return list;
}

// The value marks a text takes; a translation must keep every mark of the Mongolian text.
QStringList marksOf(const QString &text)
{
    static const QRegularExpression mark(QStringLiteral("#key_[0-9]"));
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
        QVERIFY(!mongolian.isEmpty());
        const QSet<QString> keys = keysOf(*table);
        const QSet<QString> reference = keysOf(mongolian);
        QVERIFY2(keys == reference,
                 qPrintable(QStringLiteral("missing: %1; not in mn: %2")
                                .arg(sorted(reference - keys).join(u", "),
                                     sorted(keys - reference).join(u", "))));
        for (auto it = table->cbegin(); it != table->cend(); ++it) {
            QVERIFY2(!it->trimmed().isEmpty(), qPrintable(it.key() + QStringLiteral(" is empty")));
            QVERIFY2(marksOf(*it) == marksOf(mongolian.value(it.key())),
                     qPrintable(it.key() + QStringLiteral(" does not take the values mn takes")));
        }
    }

    void initializeI18nReadsEveryFile()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const Translations translations = initializeI18n();
        QCOMPARE(sorted(keysOf(translations)), sorted({utils::languages.begin(), utils::languages.end()}));
        for (const QString &code : utils::languages) {
            QCOMPARE(translations.value(code), readShipped(code));
        }
    }

    // The sheet names each language as its speakers do: the name its own table gives it.
    void languagesShowTheirOwnNames()
    {
        for (const Language &language : languagesa) {
            QCOMPARE(language.displayName, readShipped(language.code).value(language.nameKey));
        }
    }

    // A key written in code, or named by the language sheet, must have a text in every language.
    void keysUsedInCodeHaveTexts()
    {
        QStringList unreadable;
        QHash<QString, QString> used =
            literalTranslationKeysUnder(QStringLiteral(KELM_SOURCE_DIR "/app"), &unreadable);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u", ")));
        for (const Language &language : languagesa) {
            used.insert(language.nameKey, QStringLiteral("languagesa"));
        }

        QStringList problems;
        for (const QString &code : utils::languages) {
            const TranslationTable table = readShipped(code);
            for (auto it = used.cbegin(); it != used.cend(); ++it) {
                if (table.value(it.key()).trimmed().isEmpty()) {
                    problems << QStringLiteral("%1.json lacks \"%2\" (used in %3)")
                                    .arg(code, it.key(), it.value());
                }
            }
        }
        problems.sort();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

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
