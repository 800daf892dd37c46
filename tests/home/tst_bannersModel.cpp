// The banners' keyed list: the same picture twice makes two rows, and banners loaded again tell
// only what changed.

#include "components/lists/bannersModel.h"
#include "support/testRegistry.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

AppBanner banner(const QString &picture, const QString &title)
{
    AppBanner made;
    made.imgUrl = picture;
    made.title = title;
    return made;
}

}  // namespace

class TestBannersModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "a.png" stands in rows 0 and 2, so the picture alone can't tell the rows apart; the title
    // shows that row 2 kept its own banner.
    void samePictureTwiceMakesTwoRows()
    {
        BannersModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.assign(bannerRows({banner(u"a.png"_s, u"A"_s), banner(u"b.png"_s, u"B"_s),
                                 banner(u"a.png"_s, u"A again"_s)}));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.banner(2).title, u"A again"_s);
        // Row 3 is one past the end: the model answers with a banner that has no picture.
        QCOMPARE(model.banner(3).imgUrl, QString());

        // The spies start after the first assign, so the inserts that filled the model are not
        // counted and equal rows must give a sum of 0.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.assign(bannerRows({banner(u"a.png"_s, u"A"_s), banner(u"b.png"_s, u"B"_s),
                                 banner(u"a.png"_s, u"A again"_s)}));
        QCOMPARE(inserted.size() + removed.size() + reset.size() + changed.size(), 0);

        // A new note on the third banner: that row alone, with the note.
        QList<AppBanner> next{banner(u"a.png"_s, u"A"_s), banner(u"b.png"_s, u"B"_s),
                              banner(u"a.png"_s, u"A again"_s)};
        next[2].note = u"Two for one"_s;
        model.assign(bannerRows(next));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
        // dataChanged carries the first index, the last index and the roles. Comparing argument 2
        // with a list of one role fails if the model also reports the unchanged title or picture.
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{BannersModel::NoteRole});
        QCOMPARE(inserted.size() + removed.size() + reset.size(), 0);
    }
};

KELM_TEST(TestBannersModel)
#include "tst_bannersModel.moc"
