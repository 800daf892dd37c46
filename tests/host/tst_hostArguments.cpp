/*
 * Checks how raw argv bytes become the application's argument list. A row's byte strings are laid
 * out as a C argv, go through copyArguments and then decodeArguments, and the result is compared
 * as a whole list. The program name is dropped, and an argument that is not valid UTF-8 leaves an
 * empty string in its place, so those after it keep their positions.
 */
#include "arguments.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::vector<std::string>)

class TestHostArguments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // argv as the system hands it over (program name first) → what the application receives.
    void decodesStrictly_data()
    {
        QTest::addColumn<std::vector<std::string>>("argv");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << std::vector<std::string>{"Kelm"} << QStringList();
        QTest::newRow("plain and with a blank")
            << std::vector<std::string>{"Kelm", "plain", "with blank"} << QStringList{u"plain"_s, u"with blank"_s};
        QTest::newRow("Cyrillic") << std::vector<std::string>{"Kelm", "\xd0\x9a\xd0\xb5\xd0\xbb\xd0\xbc"}
                                  << QStringList{u"Келм"_s};
        QTest::newRow("invalid byte empty in place")
            << std::vector<std::string>{"Kelm", "a", "b\xff", "c"} << QStringList{u"a"_s, QString(), u"c"_s};
        QTest::newRow("cut-off sequence") << std::vector<std::string>{"Kelm", "\xd0"} << QStringList{QString()};
        // These bytes would spell U+D800, half of a surrogate pair, which UTF-8 does not allow.
        QTest::newRow("encoded lone surrogate")
            << std::vector<std::string>{"Kelm", "\xed\xa0\x80", "x"} << QStringList{QString(), u"x"_s};
        QTest::newRow("character outside the BMP")
            << std::vector<std::string>{"Kelm", "\xf0\x9f\x98\x80"} << QStringList{u"\U0001F600"_s};
    }
    void decodesStrictly()
    {
        QFETCH(std::vector<std::string>, argv);
        QFETCH(QStringList, expected);
        // The pointers borrow from argv, which must stay unchanged until they are copied.
        std::vector<const char *> pointers;
        for (const std::string &argument : argv) {
            pointers.push_back(argument.c_str());
        }
        const QStringList arguments =
            decodeArguments(copyArguments(int(pointers.size()), pointers.data()));
        QCOMPARE(arguments, expected);
    }
};

KELM_TEST(TestHostArguments)
#include "tst_hostArguments.moc"
