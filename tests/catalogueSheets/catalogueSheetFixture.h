#pragma once
// The world of the catalogue sheet tests: the fake catalogue with one business's records, a
// window 1000 high, and a list sheet opening on it; what the cards show, taps, drags, the detail
// sheet's tiles and what the catalogue stored.

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/lists/reorderableCardList.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "core/navigator.h"
#include "support/fakeCatalogue.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "widgets/products/modals/catalogueSheet.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace catalogueSheetTest {

inline const QString masterId = QStringLiteral("m-1");

// The stored records as "id:order", in stored order.
inline QStringList stored(const kelmtest::FakeCatalogue &catalogue, kelmtest::FakeCatalogue::Kind kind)
{
    QStringList found;
    for (const QJsonValue record : catalogue.records(kind, masterId)) {
        found.append(record[QStringLiteral("id")].toString() + QStringLiteral(":")
                     + QString::number(record[QStringLiteral("order")].toInt()));
    }
    return found;
}

template <typename Record>
struct Outcome {
    bool done = false;
    CatalogueChoice<Record> choice;
};

template <typename Record>
QCoro::Task<void> awaitChoice(QCoro::Task<CatalogueChoice<Record>> task, std::shared_ptr<Outcome<Record>> outcome)
{
    outcome->choice = co_await std::move(task);
    outcome->done = true;
}

// `records` stored for the business, a window, and the sheet that `open` opens, opened now.
template <typename Record>
struct SheetWorld {
    using Open = std::function<QCoro::Task<CatalogueChoice<Record>>()>;

    SheetWorld(kelmtest::FakeCatalogue::Kind kind, const QJsonArray &records, QString path)
        : kind(kind), path(std::move(path))
    {
        catalogue.setRecords(kind, masterId, records);
        catalogue.install(s.office);
        ready = s.openWindow(QSize(800, 1000));
    }

    void open(Open opener)
    {
        outcome = std::make_shared<Outcome<Record>>();
        tasks.push_back(awaitChoice(opener(), outcome));
    }

    CatalogueListSheet *sheet() const { return qobject_cast<CatalogueListSheet *>(s.navigator->top()); }
    int puts() const { return int(s.office.requests("PUT", path).size()); }
    int posts() const { return int(s.office.requests("POST", path).size()); }
    QStringList stored() const { return catalogueSheetTest::stored(catalogue, kind); }
    // The names on the cards, top to bottom.
    QStringList rows() const
    {
        QStringList titles;
        const QAbstractItemModel *model = sheet()->list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            titles.append(model->index(row, 0).data().toString());
        }
        return titles;
    }
    QPoint centreOf(int row) const
    {
        ReorderableCardList *list = sheet()->list();
        return list->visualRect(list->model()->index(row, 0)).center();
    }
    void tap(int row) const { QTest::mouseClick(sheet()->list()->viewport(), Qt::LeftButton, {}, centreOf(row)); }
    void drag(int from, int to) const
    {
        ReorderableCardList *list = sheet()->list();
        list->setHoldInterval(20);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centreOf(from));
        QTRY_COMPARE_WITH_TIMEOUT(list->liftedRow(), from, kelmtest::peerTimeout);
        QTest::mouseMove(list->viewport(), centreOf(to));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centreOf(to));
    }
    void choose() const { Q_EMIT sheet()->chooseTapped(); }

    // The detail sheet on top, after a tap on the header's edit (or add) button.
    QWidget *openDetail(bool add) const
    {
        CatalogueListSheet *list = sheet();
        QTest::mouseClick(add ? list->addButton() : list->editButton(), Qt::LeftButton);
        QWidget *top = s.navigator->top();
        return top != list && top->findChild<DefaultTile *>() ? top : nullptr;
    }
    // What the detail sheet's tile shows at its end.
    static QString shown(QWidget *detail, int tile)
    {
        return detail->findChildren<DefaultTile *>().at(tile)->findChild<TileTrailingText *>()->text();
    }
    // Taps the detail sheet's tile, types `text` over its value and saves it; the tile then
    // shows `after` (the text unless it is refused or shown otherwise).
    void retype(QWidget *detail, int tile, const QString &text, const QString &after) const
    {
        DefaultTile *row = detail->findChildren<DefaultTile *>().at(tile);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rowRect().center());
        QWidget *sheet = s.navigator->top();
        auto *field = sheet->findChild<MyTextField *>();
        QVERIFY(field);
        while (!field->text().isEmpty()) {
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        QTest::keyClicks(field, text);
        QTest::mouseClick(sheet->findChild<NextButton *>(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(s.navigator->top(), detail, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(shown(detail, tile), after, kelmtest::peerTimeout);
    }
    void retype(QWidget *detail, int tile, const QString &text) const { retype(detail, tile, text, text); }
    // Types `text` into the tile's number sheet, which refuses it: the message the sheet shows
    // under its field, after which the sheet is closed.
    QString refusedRetype(QWidget *detail, int tile, const QString &text) const
    {
        DefaultTile *row = detail->findChildren<DefaultTile *>().at(tile);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rowRect().center());
        QWidget *sheet = s.navigator->top();
        auto *field = sheet->findChild<MyTextField *>();
        if (!field) {
            return {};
        }
        while (!field->text().isEmpty()) {
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        QTest::keyClicks(field, text);
        QTest::mouseClick(sheet->findChild<NextButton *>(), Qt::LeftButton);
        const QString said = s.navigator->top() == sheet ? field->errorText() : QString();
        s.navigator->pop();
        return QTest::qWaitFor([&] { return s.navigator->top() == detail; }, kelmtest::peerTimeout) ? said : QString();
    }
    void save(QWidget *detail) const
    {
        QTest::mouseClick(detail->findChild<NextButton *>(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(s.navigator->top(), sheet(), kelmtest::peerTimeout);
    }

    kelmtest::ScreenFixture s;
    kelmtest::FakeCatalogue catalogue;
    kelmtest::FakeCatalogue::Kind kind;
    QString path;
    bool ready = false;
    std::shared_ptr<Outcome<Record>> outcome;
    std::vector<QCoro::Task<void>> tasks;
};

}  // namespace catalogueSheetTest

#define WAIT_FOR_SHEET(world)                                                                   \
    QVERIFY((world).ready);                                                                     \
    QTRY_VERIFY_WITH_TIMEOUT((world).sheet() != nullptr, kelmtest::peerTimeout)
