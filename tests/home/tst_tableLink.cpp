// Reading a scanned table link: the web menu's host (as the setting names it, with or without
// a scheme), one qrData of a UUID and three digits at the link's end.

#include "support/testRegistry.h"
#include "widgets/common/tableLink.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The setting carries a scheme here while tableLinkText takes a bare host, so a default row passes
// when the two match despite the scheme.
const QString linkHost = u"https://menu.example.test"_s;
// 36 characters, so with three digits qrData comes to 39; the rows with 38 and 40 sit on either
// side of that length.
const QString linkBranch = u"3f2b8c1e-9a4d-4e5f-8b6a-1c2d3e4f5a6b"_s;

// Joins data as it stands, with no escaping, so a row can smuggle in "&", "#" or "%33" and have
// the parser meet them raw.
QString tableLinkText(const QString &data, const QString &host = u"menu.example.test"_s)
{
    return u"https://"_s + host + u"/menu?qrData="_s + data;
}

}  // namespace

class TestTableLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("tableNo");
        QTest::addColumn<QString>("setting");  // the webMenuHost setting; the default when empty

        QTest::newRow("valid") << tableLinkText(linkBranch + u"012"_s) << true << u"12"_s << QString();
        // One leading zero goes, not two: 007 gives "07" and 012 gives "12", while 123 has none to
        // lose.
        QTest::newRow("table 007 keeps two characters") << tableLinkText(linkBranch + u"007"_s) << true << u"07"_s << QString();
        QTest::newRow("table 123 keeps three") << tableLinkText(linkBranch + u"123"_s) << true << u"123"_s << QString();
        QTest::newRow("38 characters") << tableLinkText(linkBranch + u"12"_s) << false << QString() << QString();
        QTest::newRow("40 characters") << tableLinkText(linkBranch + u"0123"_s) << false << QString() << QString();
        // Both values are well formed by themselves, so the repeated key is what gets the link
        // refused.
        QTest::newRow("qrData twice") << tableLinkText(linkBranch + u"012&qrData="_s + linkBranch + u"013"_s)
                                      << false << QString() << QString();
        QTest::newRow("another host") << tableLinkText(linkBranch + u"012"_s, u"evil.example.test"_s) << false
                                      << QString() << QString();
        // The expected name is a path segment of another host's link; a search for it in the whole
        // text would wrongly accept this.
        QTest::newRow("host only in the path")
            << u"https://evil.example.test/menu.example.test?qrData="_s + linkBranch + u"012"_s << false << QString() << QString();
        // Still 39 characters, with "z" as the last one of the id, so a length check alone does
        // not catch it.
        QTest::newRow("branch id no UUID")
            << tableLinkText(u"3f2b8c1e-9a4d-4e5f-8b6a-1c2d3e4f5a6z012"_s) << false << QString() << QString();
        QTest::newRow("table not digits") << tableLinkText(linkBranch + u"0a2"_s) << false << QString() << QString();
        QTest::newRow("not a link") << u"hello"_s << false << QString() << QString();
        // The data must end the link: the same extra key is refused here and accepted in front of
        // qrData below.
        QTest::newRow("a key after qrData")
            << tableLinkText(linkBranch + u"012&lang=mn"_s) << false << QString() << QString();
        QTest::newRow("a fragment after qrData") << tableLinkText(linkBranch + u"012#top"_s) << false << QString() << QString();
        QTest::newRow("a key before qrData")
            << u"https://menu.example.test/menu?lang=mn&qrData="_s + linkBranch + u"012"_s << true << u"12"_s << QString();
        // "%33" is an encoded "3", the first character of linkBranch. Decoding would give the
        // valid data; the expected refusal means the text is judged as written, at 41 characters.
        QTest::newRow("encoded data") << tableLinkText(u"%33"_s + linkBranch.mid(1) + u"012"_s) << false << QString() << QString();
        QTest::newRow("qrData in the path")
            << u"https://menu.example.test/qrData="_s + linkBranch + u"012"_s << false << QString() << QString();
        QTest::newRow("bare host setting") << tableLinkText(linkBranch + u"012"_s) << true << u"12"_s
                                           << u"menu.example.test"_s;
        // The link names no port and is still accepted, so the setting's port takes no part in the
        // match.
        QTest::newRow("host and port setting") << tableLinkText(linkBranch + u"012"_s) << true << u"12"_s
                                               << u"https://menu.example.test:8443"_s;
        QTest::newRow("bare host, another host") << tableLinkText(linkBranch + u"012"_s, u"evil.example.test"_s)
                                                 << false << QString() << u"menu.example.test"_s;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, tableNo);
        QFETCH(QString, setting);
        const std::optional<TableLink> link = parseTableLink(text, setting.isEmpty() ? linkHost : setting);
        // A failed QCOMPARE returns from the function, so the fields below are compared just for
        // rows that expect a link.
        QCOMPARE(link.has_value(), valid);
        if (link) {
            QCOMPARE(link->branchId, linkBranch);
            QCOMPARE(link->tableNo, tableNo);
        }
    }
};

KELM_TEST(TestTableLink)
#include "tst_tableLink.moc"
