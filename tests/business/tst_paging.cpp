// The page numbers under a paged list: at most five, around the current page, never past the
// last one.

#include "models/paging.h"
#include "support/testRegistry.h"

#include <QTest>

// Each row sets only the page total and the current page and compares the whole list, so order and
// length count too.
class TestPaging : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pages_data()
    {
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<int>("currentPage");
        QTest::addColumn<QList<int>>("pages");

        // Zero pages still offers page 1, while the negative total in the last row gives an empty
        // list.
        QTest::newRow("no pages") << 0 << 1 << QList<int>{1};
        QTest::newRow("one page") << 1 << 1 << QList<int>{1};
        QTest::newRow("three pages") << 3 << 2 << QList<int>{1, 2, 3};
        QTest::newRow("five pages, at the last") << 5 << 5 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("ten, at 1") << 10 << 1 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("ten, at 3") << 10 << 3 << QList<int>{1, 2, 3, 4, 5};
        // The window starts two before the current page: 4 - 2 = 2, so 2 to 6.
        QTest::newRow("ten, at 4") << 10 << 4 << QList<int>{2, 3, 4, 5, 6};
        QTest::newRow("ten, at 7") << 10 << 7 << QList<int>{5, 6, 7, 8, 9};
        // Two before 9 would be 7 to 11; the start is held at 10 - 4 = 6 to keep five numbers
        // without passing page 10.
        QTest::newRow("ten, at 9") << 10 << 9 << QList<int>{6, 7, 8, 9, 10};
        QTest::newRow("ten, at 10") << 10 << 10 << QList<int>{6, 7, 8, 9, 10};
        QTest::newRow("six, at 4") << 6 << 4 << QList<int>{2, 3, 4, 5, 6};
        QTest::newRow("negative") << -1 << 1 << QList<int>{};
    }

    void pages()
    {
        QFETCH(int, totalPages);
        QFETCH(int, currentPage);
        QFETCH(QList<int>, pages);
        Paging paging;
        paging.totalPages = totalPages;
        paging.currentPage = currentPage;
        QCOMPARE(paging.pages(), pages);
    }
};

KELM_TEST(TestPaging)
#include "tst_paging.moc"
