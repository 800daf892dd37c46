// Every URL of the main API is the base, the path, "?" and the caller's query; query values are
// form-encoded by the one helper every caller uses.

#include "core/config.h"
#include "core/utils.h"
#include "support/loopbackConfig.h"
#include "support/testRegistry.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

class TestRequestUrl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Runs before each data row. myUrl is given only a path and a query, so the base in the
        // expected URLs has to come from this installed Config.
        Config config = kelmtest::loopbackConfig();
        config.apiBase = u"https://api.example.test/"_s;
        Config::install(config);
    }

    void cleanupTestCase() { Config::install(kelmtest::loopbackConfig()); }

    void myUrlAlwaysAddsTheQuestionMark_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("url");
        QTest::newRow("no query") << u"member"_s << QString() << u"https://api.example.test/member?"_s;
        QTest::newRow("one pair") << u"member/forgot"_s << u"phone=99112233"_s
                                  << u"https://api.example.test/member/forgot?phone=99112233"_s;
        // The query is joined as it stands: "device/detail", "?" and "&id=5" give
        // "device/detail?&id=5", with the ampersand neither dropped nor moved.
        QTest::newRow("leading ampersand kept") << u"device/detail"_s << u"&id=5"_s
                                                << u"https://api.example.test/device/detail?&id=5"_s;
        // The blank passes through unchanged, so a caller has to run each value through queryValue
        // before it builds the query.
        QTest::newRow("nothing encoded here") << u"x"_s << u"a=b c"_s << u"https://api.example.test/x?a=b c"_s;
    }

    void myUrlAlwaysAddsTheQuestionMark()
    {
        QFETCH(QString, path);
        QFETCH(QString, other);
        QFETCH(QString, url);
        QCOMPARE(utils::myUrl(path, other), url);
    }

    void queryValueFormEncodes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("letters, digits, dash unchanged") << u"Ab-09-xyZ"_s << u"Ab-09-xyZ"_s;
        QTest::newRow("unreserved marks unchanged") << u"a_b.c~d"_s << u"a_b.c~d"_s;
        QTest::newRow("blank is plus") << u"Tom Jerry "_s << u"Tom+Jerry+"_s;
        // A bare plus would be read back as a blank by a form decoder, so it becomes %2B, while a
        // real blank becomes the plus.
        QTest::newRow("base64 marks") << u"ab+/c=="_s << u"ab%2B%2Fc%3D%3D"_s;
        QTest::newRow("query delimiters") << u"a&b=c?d#e%f"_s << u"a%26b%3Dc%3Fd%23e%25f"_s;
        // Encoding works on UTF-8 bytes, not characters: the first letter is the two bytes D0 91
        // and gives %D0%91, and ü gives %C3%BC.
        QTest::newRow("UTF-8 bytes") << u"Бат ü"_s << u"%D0%91%D0%B0%D1%82+%C3%BC"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void queryValueFormEncodes()
    {
        QFETCH(QString, value);
        QFETCH(QString, encoded);
        QCOMPARE(utils::queryValue(value), encoded);
    }

    // What a server reads back is the value that was encoded.
    void queryValueRoundTrips_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("password") << u"p@ss word+/=&?#%"_s;
        QTest::newRow("cyrillic name") << u"Гэрэл Сүх"_s;
    }

    void queryValueRoundTrips()
    {
        QFETCH(QString, value);
        // The pair x=1 after the password shows where the value ends: an unencoded "&" would cut
        // the password short, and an unencoded "#" would push x into the fragment.
        const QUrl url(utils::myUrl(u"member"_s, u"password="_s + utils::queryValue(value) + u"&x=1"_s));
        QString query = url.query(QUrl::FullyEncoded);
        // QUrlQuery does not read a plus as a blank, as a form-decoding server does, so that step
        // is done here. It cannot touch a plus of the value itself, which is still %2B because the
        // query was taken fully encoded.
        query.replace(u'+', u"%20"_s);
        QCOMPARE(QUrlQuery(query).queryItemValue(u"password"_s, QUrl::FullyDecoded), value);
        QCOMPARE(QUrlQuery(query).queryItemValue(u"x"_s), u"1"_s);
    }
};

KELM_TEST(TestRequestUrl)
#include "tst_requestUrl.moc"
