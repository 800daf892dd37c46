// One kitchen card: what its header shows, the elapsed clock, the panel's tap and long press
// (ready request, print-all on the label printer, re-announcement), and the announcement's
// sounds and waiter call.

#include "chefCardWorld.h"
#include "components/buttons/chefPressArea.h"
#include "components/buttons/myIconButton.h"
#include "components/snackBar/snackBar.h"
#include "components/widgets/myText.h"
#include "core/clock.h"
#include "core/config.h"
#include "core/fonts.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "providers/deviceHub.h"
#include "support/onlyRequest.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/chef/chefColors.h"
#include "widgets/chef/chefOrderWidget.h"

#include <QHash>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace chefCardTest;

namespace {

QString shownText(QWidget *card, const QString &name)
{
    const MyText *text = card->findChild<MyText *>(name);
    return text ? text->text() : u"<none>"_s;
}

// The strongest colour a child paints: the most common saturated pixel (text edges are blended).
QColor shownColor(QWidget *card, const QString &name)
{
    QWidget *widget = card->findChild<QWidget *>(name);
    if (!widget) {
        return {};
    }
    const QImage drawn = widget->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            // Only opaque, strongly coloured pixels are counted, so white, grey and black
            // (saturation 0) never win, however much of the widget they fill. The header's orange
            // F4841A has a saturation of about 228 (218 / 244 of 255) and passes the limit of 200;
            // a paler accent would need a lower limit.
            if (pixel.alpha() == 255 && pixel.saturation() > 200) {
                ++counts[pixel.rgba()];
            }
        }
    }
    // With no saturated pixel at all the top left pixel is returned, so a grey or white widget
    // still gives a colour that a failed comparison can print.
    if (counts.isEmpty()) {
        return drawn.pixelColor(0, 0);
    }
    QRgb most = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        // Strictly greater, so on a tie the colour met first stays, and hash order decides which
        // one that is. The result is dependable only when one colour clearly dominates.
        if (it.value() > counts.value(most)) {
            most = it.key();
        }
    }
    return QColor::fromRgba(most);
}

// Takes the first press area found in the card as its panel; the result is null when the card has
// none.
ChefPressArea *panelOf(ChefOrderWidget *card)
{
    return card->findChildren<ChefPressArea *>().value(0);
}

// Makes a card whose pauses between sounds and between labels are cut to 1 ms, so tests do not sit
// through them. DeviceHub::required() needs a current hub, so a ChefCardWorld must exist before
// this is called. The card is created without a parent: the caller hands it to world.show().
// Leaving out the device stands for the branch view in longPressReannounces.
ChefOrderWidget *quietCard(ChefOrder order, OrderStatus status, std::optional<Device> device = {})
{
    auto *card = new ChefOrderWidget(std::move(order), status, {}, std::move(device), DeviceHub::required());
    card->setAnnouncePauses({std::chrono::milliseconds(1), std::chrono::milliseconds(1)});
    card->setStickerGap(std::chrono::milliseconds(1));
    return card;
}

}  // namespace

// Every test row builds its own ChefCardWorld, so dialogs, requests, print jobs and played sounds
// start out empty each time. Order types and statuses travel through the data tables as int and
// are cast back in the test body.
class TestChefOrderCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each row. The ticking test installs a source that refers to one of its local
    // variables, so the source must not stay in place for the next test.
    void cleanup() { Clock::setSource({}); }

    void header_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<QColor>("placeColor");
        QTest::addColumn<QStringList>("band");
        QTest::addColumn<QString>("englishBand");
        const QColor orange(0xF4, 0x84, 0x1A);
        const QColor teal(0x00, 0xC5, 0xA8);
        // The card is given an arrival time in every row, yet only pickup shows it as a band
        // value; delivery has the label alone and vip has no band. The invalid colour in the vip
        // row makes the test skip the place colour check.
        QTest::newRow("pickup") << static_cast<int>(OrderType::pickup) << u"AB12CD34"_s << QColor(0x00, 0x7C, 0xCF)
                                << orange << QStringList{u"Авах цаг"_s, u"01:05"_s} << u"Pickup time"_s;
        QTest::newRow("delivery") << static_cast<int>(OrderType::delivery) << u"5"_s << teal << teal
                                  << QStringList{u"Хүргэлт"_s, u"<none>"_s} << u"Delivery"_s;
        QTest::newRow("vip") << static_cast<int>(OrderType::vip) << u"45"_s << QColor(0xE1, 0x00, 0x00) << QColor()
                             << QStringList{u"<none>"_s, u"<none>"_s} << u"<none>"_s;
    }
    void header()
    {
        QFETCH(int, type);
        QFETCH(QString, table);
        QFETCH(QColor, accent);
        QFETCH(QColor, placeColor);
        QFETCH(QStringList, band);
        QFETCH(QString, englishBand);
        ChefCardWorld world;
        QVERIFY(world.ready());
        ChefOrder shown = order({line(u"r"_s, u"Бууз"_s, 2)}, static_cast<OrderType>(type));
        shown.tableNo = table;
        // 65 minutes is one hour and five minutes, hence "01:05" in the pickup row.
        shown.arrivalTime = std::chrono::minutes(65);
        auto *card = quietCard(shown, OrderStatus::paid);
        world.show(card);
        QCOMPARE(shownText(card, u"place"_s), shown.located());
        QCOMPARE(shownText(card, u"title"_s), u"A-17 / #17"_s);
        QCOMPARE(shownText(card, u"clock"_s), u"12:30"_s);
        QCOMPARE((QStringList{shownText(card, u"bandLabel"_s), shownText(card, u"bandValue"_s)}), band);
        // The band's name follows the interface language on the card that shows.
        setCurrentLanguageCode(u"en"_s);
        const QString english = shownText(card, u"bandLabel"_s);
        // The language is switched back before the English text is compared. It is global, and a
        // failing QCOMPARE returns at once, so comparing first could leave later tests running in
        // English.
        setCurrentLanguageCode(u"mn"_s);
        QCOMPARE(english, englishBand);
        QCOMPARE(shownText(card, u"bandLabel"_s), band.first());
        QCOMPARE(shownColor(card, u"accentBar"_s), accent);
        if (placeColor.isValid()) {
            QCOMPARE(shownColor(card, u"place"_s), placeColor);
        }
        QCOMPARE(card->width(), 310);
        // A long place stops short of the action button.
        const QRect place = card->findChild<MyText *>(u"place"_s)->geometry();
        // QRect::right() is x + width - 1, so the strict comparison lets the place touch the
        // button but not overlap it: with the button at x 160, the place's last pixel column may
        // be 159.
        QVERIFY(place.right() < card->findChild<MyIconButton *>(u"action"_s)->x());
    }

    // The place is read across the kitchen: whole, at the narrowest card a window gives (a
    // 900 wide window has three cards of 289), never under the action button; set smaller only
    // when it would not fit.
    void placeShowsWhole_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("fullSize");
        const int vip = static_cast<int>(OrderType::vip);
        const int restaurant = static_cast<int>(OrderType::restaurant);
        const int pickup = static_cast<int>(OrderType::pickup);
        const int mobile = static_cast<int>(SaleDeviceType::mobile);
        const int desktop = static_cast<int>(SaleDeviceType::desktop);
        // Each screen width gets six rows: three VIP tables, a waiter's table, a till's table and
        // a pickup code. The VIP and pickup places are expected in a smaller font even for the
        // short table "8", while the plain tables keep the full size.
        for (const int screen : {900, 1080, 1920}) {
            for (const QString &table : {u"8"_s, u"128"_s, u"12345"_s}) {
                QTest::addRow("%d, VIP table %s", screen, qPrintable(table)) << screen << vip << mobile << table << false;
            }
            QTest::addRow("%d, waiter's table", screen) << screen << restaurant << mobile << u"128"_s << true;
            QTest::addRow("%d, till's table", screen) << screen << restaurant << desktop << u"128"_s << true;
            QTest::addRow("%d, pickup code", screen) << screen << pickup << desktop << u"WQ7M2KZD"_s << false;
        }
        // The button stands further right on a narrow screen.
        QTest::newRow("600, VIP table 8") << 600 << vip << mobile << u"8"_s << true;
    }
    void placeShowsWhole()
    {
        QFETCH(int, screen);
        QFETCH(int, type);
        QFETCH(int, device);
        QFETCH(QString, table);
        QFETCH(bool, fullSize);
        ChefCardWorld world;
        QVERIFY(world.ready());
        // The window gets its size before the card is made and shown, so the card is laid out for
        // that width from the start.
        world.window->resize(screen, 800);
        ChefOrder shown = order({line(u"r"_s, u"Бууз"_s, 1)}, static_cast<OrderType>(type));
        shown.deviceType = static_cast<SaleDeviceType>(device);
        shown.tableNo = table;
        auto *card = quietCard(shown, OrderStatus::paid);
        world.show(card);
        const MyText *place = card->findChild<MyText *>(u"place"_s);
        QVERIFY(place);
        QCOMPARE(place->shownText(), shown.located());
        QVERIFY(place->geometry().right() < card->findChild<MyIconButton *>(u"action"_s)->x());
        // Compares two booleans: whether the font still has the size of the 22 bold app font, and
        // whether the row expects that. Rows with false only require some other size, so they do
        // not pin how small the text becomes.
        QCOMPARE(place->textFont().pixelSize() == appFont(22, QFont::Bold).pixelSize(), fullSize);
        QVERIFY(card->findChild<MyText *>(u"title"_s)->y() > place->geometry().bottom());
    }

    void actionButtonSitsByScreenWidth_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("x");
        QTest::newRow("wide") << 1280 << 160;
        // Pins the edge of the narrow layout: 600 itself already puts the button at 240, so
        // turning an inclusive limit into an exclusive one would fail here.
        QTest::newRow("exactly 600") << 600 << 240;
    }
    void actionButtonSitsByScreenWidth()
    {
        QFETCH(int, screen);
        QFETCH(int, x);
        ChefCardWorld world;
        QVERIFY(world.ready());
        world.window->resize(screen, 800);
        auto *card = quietCard(order({line(u"r"_s, u"Бууз"_s, 1)}), OrderStatus::paid);
        world.show(card);
        QCOMPARE(card->findChild<MyIconButton *>(u"action"_s)->x(), x);
    }

    void elapsedClock_data()
    {
        QTest::addColumn<QDateTime>("ordered");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("shown");
        const QDate day(2026, 12, 14);
        // From 23:59:30 to 00:00:15 is 30 + 15 = 45 seconds. The dates have to take part: the
        // times of day alone would give a negative difference. The second row spans 1 h 15 min 10
        // s within one day.
        QTest::newRow("across midnight") << QDateTime(day, QTime(23, 59, 30)) << QDateTime(day.addDays(1), QTime(0, 0, 15))
                                         << u"00:00:45"_s;
        QTest::newRow("same day") << QDateTime(day, QTime(12, 30)) << QDateTime(day, QTime(13, 45, 10)) << u"01:15:10"_s;
    }
    void elapsedClock()
    {
        QFETCH(QDateTime, ordered);
        QFETCH(QDateTime, now);
        QFETCH(QString, shown);
        QCOMPARE(ChefOrderWidget::elapsed(ordered, now), shown);
    }

    void elapsedClockTicksWhileShown()
    {
        ChefCardWorld world;
        QVERIFY(world.ready());
        QDateTime now(QDate(2026, 12, 14), QTime(12, 30, 5));
        // Captured by reference, so assigning to now moves the card's clock without any real time
        // passing. The order is dated 12:30:00 and now starts at 12:30:05, which gives the first
        // reading of 00:00:05.
        Clock::setSource([&now] { return now; });
        auto *card = quietCard(order({line(u"r"_s, u"Бууз"_s, 1)}), OrderStatus::paid);
        world.show(card);
        QCOMPARE(shownText(card, u"elapsed"_s), u"00:00:05"_s);
        now = now.addSecs(60);
        // The card notices the new time only when it refreshes itself, which happens in real time,
        // so the test polls for the text instead of reading it once.
        QTRY_COMPARE_WITH_TIMEOUT(shownText(card, u"elapsed"_s), u"00:01:05"_s, kelmtest::peerTimeout);
        card->hide();
        now = now.addSecs(60);
        // Waits a little over one second of real time, enough for a clock that shows seconds to
        // refresh. A card still ticking while hidden would by then read 00:02:05; the unchanged
        // 00:01:05 shows that it has stopped.
        QTest::qWait(1200);
        QCOMPARE(shownText(card, u"elapsed"_s), u"00:01:05"_s);
    }

    // The question appears only when both conditions hold: the app runs in chef mode and the card
    // stands in the paid tab. Each of the other two rows breaks one of them.
    void panelTap_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("asks");
        QTest::newRow("chef, paid") << AppMode::chef << static_cast<int>(OrderStatus::paid) << true;
        QTest::newRow("chef, ready tab") << AppMode::chef << static_cast<int>(OrderStatus::ready) << false;
        QTest::newRow("branch view, paid") << AppMode::business << static_cast<int>(OrderStatus::paid) << false;
    }
    void panelTap()
    {
        QFETCH(AppMode, mode);
        QFETCH(int, status);
        QFETCH(bool, asks);
        ChefCardWorld world;
        QVERIFY(world.ready());
        // Must come after the world is built, because its constructor sets the chef mode.
        Utils::setAppMode(mode);
        auto *card = quietCard(order({line(u"r"_s, u"Бууз"_s, 1)}), static_cast<OrderStatus>(status));
        world.show(card);
        QVERIFY(kelmtest::tap(panelOf(card)));
        if (!asks) {
            // An absent dialog cannot be waited for, so pending work is given time to finish
            // before the check; testing straight after the tap could pass before a dialog had the
            // chance to open.
            kelmtest::settle();
            QVERIFY(!world.dialog());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(world.dialog(), kelmtest::peerTimeout);
        QCOMPARE(world.dialogTexts(), (QStringList{u"Захиалга: #A-17"_s, u"БЭЛЭН БОЛСОН төлөвт шилжүүлэх"_s}));
        world.answer(true);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests().size(), 1, kelmtest::peerTimeout);
        // The sale and member ids come from order(), and chefId is the member the world signed in.
        // The request names the sale as a whole and lists no single lines.
        kelmtest::verifyOnlyJsonRequest(world.office, "POST", u"chef/menu/update/status"_s, {},
                                        QJsonObject{{u"memberSaleId"_s, u"sale-1"_s},
                                                    {u"memberId"_s, u"member-1"_s},
                                                    {u"memberSaleNo"_s, u"A-17"_s},
                                                    {u"dayNo"_s, u"A-17"_s},
                                                    {u"chefId"_s, u"chef-1"_s},
                                                    {u"orderStatus"_s, static_cast<int>(OrderStatus::ready)}});
    }

    void longPressPrintsAllLabels_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("printerUp");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QColor>("snackColor");
        // The order has two lines, so two labels are due: both print, or both fail and the text
        // counts 0 printed and 2 failed. An empty snack text in the last row means that no snack
        // bar may appear.
        QTest::newRow("printed") << true << true << 2 << u"✓ Бүх стикэр хэвлэгдлээ: #17 (2/2)"_s
                                 << chefColors::printedGreen;
        QTest::newRow("printer away") << true << false << 0 << u"⚠ 0 хэвлэгдлээ, 2 амжилтгүй: #17"_s
                                      << chefColors::orange;
        QTest::newRow("declined") << false << true << 0 << QString() << QColor();
    }
    void longPressPrintsAllLabels()
    {
        QFETCH(bool, yes);
        QFETCH(bool, printerUp);
        QFETCH(int, jobs);
        QFETCH(QString, snack);
        QFETCH(QColor, snackColor);
        ChefCardWorld world;
        QVERIFY(world.ready());
        // The role's section is what turns label printing on. Without a printing section the long
        // press would have no printer to send to.
        world.setMembers({ChefCardWorld::role(BranchMemberType::chef, true)});
        kelmtest::FakeLabelPrinter away;
        if (!printerUp) {
            // A second fake printer that refuses takes over the configured port, so labels go
            // there and not to world.printer. That is why this row expects 0 jobs although two
            // labels were tried.
            QVERIFY(away.start(kelmtest::FakeLabelPrinter::Mode::refuse));
            Config config = Config::current();
            config.printerPort = away.port();
            Config::install(config);
        }
        auto *card = quietCard(order({line(u"r1"_s, u"Бууз"_s, 1), line(u"r2"_s, u"Цай"_s, 1)}), OrderStatus::paid);
        world.show(card);
        // Held 100 ms beyond the card's own threshold, so a small timing difference does not turn
        // the press into a tap, which would open the ready question instead.
        QVERIFY(kelmtest::longPress(panelOf(card), ChefPressArea::longPressMs + 100));
        QTRY_VERIFY_WITH_TIMEOUT(world.dialog(), kelmtest::peerTimeout);
        QCOMPARE(world.dialogTexts(), (QStringList{u"#17 - A-17"_s, u"Энэ захиалгын бүх стикэрийг хэвлэх үү? (2 стикэр)"_s}));
        world.answer(yes);
        if (snack.isEmpty()) {
            kelmtest::settle();
            QVERIFY(!world.window->findChild<SnackBar *>());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(world.window->findChild<SnackBar *>(), kelmtest::peerTimeout);
            QCOMPARE(world.window->findChild<SnackBar *>()->text(), snack);
            QCOMPARE(world.window->findChild<SnackBar *>()->background(), snackColor);
        }
        // Counted only after the snack bar has appeared or things have settled, when the printing
        // is over; an earlier count could miss the second label.
        QCOMPARE(world.printer.jobs().size(), jobs);
        QVERIFY(world.played.isEmpty());
    }

    void closedCardStillPrintsWithoutSnack()
    {
        ChefCardWorld world;
        QVERIFY(world.ready());
        world.setMembers({ChefCardWorld::role(BranchMemberType::chef, true)});
        auto *card = quietCard(order({line(u"r1"_s, u"Бууз"_s, 1), line(u"r2"_s, u"Цай"_s, 1)}), OrderStatus::paid);
        // Replaces the 1 ms gap from quietCard. The test needs room between the first and the
        // second label to swap the page, and with 1 ms both could be out before it reacts.
        card->setStickerGap(std::chrono::milliseconds(300));
        world.show(card);
        QVERIFY(kelmtest::longPress(panelOf(card), ChefPressArea::longPressMs + 100));
        QTRY_VERIFY_WITH_TIMEOUT(world.dialog(), kelmtest::peerTimeout);
        world.answer(true);
        QTRY_COMPARE_WITH_TIMEOUT(world.printer.jobs().size(), 1, kelmtest::peerTimeout);
        world.show(new QWidget);  // the card closes between its labels
        QTRY_COMPARE_WITH_TIMEOUT(world.printer.jobs().size(), 2, kelmtest::peerTimeout);
        // The second job is listed before it is complete, so its end is awaited too. Only then
        // would a snack bar be due, and its absence means something.
        QTRY_VERIFY_WITH_TIMEOUT(world.printer.jobs().last().finished, kelmtest::peerTimeout);
        kelmtest::settle();
        QVERIFY(!world.window->findChild<SnackBar *>());
    }

    void longPressReannounces_data()
    {
        QTest::addColumn<bool>("withDevice");
        QTest::addColumn<bool>("speaker");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("asks");
        const int ready = static_cast<int>(OrderStatus::ready);
        // The question needs a ready tab, a device and its speaker switched on. Each later row
        // takes away one of the three; in the branch view the speaker value has no effect, since
        // no device is passed to the card.
        QTest::newRow("ready tab, speaker on") << true << true << ready << true;
        QTest::newRow("speaker off") << true << false << ready << false;
        QTest::newRow("paid tab") << true << true << static_cast<int>(OrderStatus::paid) << false;
        QTest::newRow("branch view") << false << true << ready << false;
    }
    void longPressReannounces()
    {
        QFETCH(bool, withDevice);
        QFETCH(bool, speaker);
        QFETCH(int, status);
        QFETCH(bool, asks);
        ChefCardWorld world;
        QVERIFY(world.ready());
        // A role that prints nothing, so the long press cannot lead to the print question and only
        // the announcement is left.
        world.setMembers({ChefCardWorld::role(BranchMemberType::chef, false)});
        std::optional<Device> device;
        if (withDevice) {
            device = Device();
            device->newOrderSpeaker = speaker;
        }
        auto *card = quietCard(order({line(u"r"_s, u"Бууз"_s, 1)}), static_cast<OrderStatus>(status), device);
        world.show(card);
        QVERIFY(kelmtest::longPress(panelOf(card), ChefPressArea::longPressMs + 100));
        if (!asks) {
            kelmtest::settle();
            QVERIFY(!world.dialog());
            QVERIFY(world.played.isEmpty());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(world.dialog(), kelmtest::peerTimeout);
        QCOMPARE(world.dialogTexts(), (QStringList{u"Захиалга: #12 дахин зарлах уу?"_s}));
        world.answer(true);
        // One announcement is two sounds: the table's number and a second one. Only the first is
        // compared here; announcement() checks both paths and their order.
        QTRY_COMPARE_WITH_TIMEOUT(world.played.size(), 2, kelmtest::peerTimeout);
        QCOMPARE(world.played.first(), u"assets/audios/numbers/table12.wav"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), card, kelmtest::peerTimeout);  // the loading overlay has closed
    }

    void announcement_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("notified");
        QTest::addColumn<QStringList>("played");
        QTest::addColumn<bool>("waiters");
        const int restaurant = static_cast<int>(OrderType::restaurant);
        const int chef = static_cast<int>(BranchMemberType::chef);
        const QString second = u"assets/audios/others/second-2.wav"_s;
        // The rows pin how the table text picks the sound file. Table 12 uses the "table" prefix,
        // 45 has it only for a VIP order, "1,200" loses its comma, and "None" is read as table 0.
        // An eight character code plays nothing.
        QTest::newRow("12") << u"12"_s << restaurant << chef << false
                            << QStringList{u"assets/audios/numbers/table12.wav"_s, second} << false;
        QTest::newRow("45 vip") << u"45"_s << static_cast<int>(OrderType::vip) << chef << false
                                << QStringList{u"assets/audios/numbers/table45.wav"_s, second} << false;
        QTest::newRow("45") << u"45"_s << restaurant << chef << false
                            << QStringList{u"assets/audios/numbers/45.wav"_s, second} << false;
        QTest::newRow("1,200") << u"1,200"_s << restaurant << chef << false
                               << QStringList{u"assets/audios/numbers/1200.wav"_s, second} << false;
        QTest::newRow("None") << u"None"_s << restaurant << chef << false
                              << QStringList{u"assets/audios/numbers/table0.wav"_s, second} << false;
        // Notified roles in the last two rows show who triggers the waiter call: the chef's card
        // sends the request, the waiter's only plays its sounds.
        QTest::newRow("8 characters, waiters called")
            << u"AB12CD34"_s << static_cast<int>(OrderType::pickup) << chef << true << QStringList{} << true;
        QTest::newRow("notified, not a chef") << u"3"_s << restaurant << static_cast<int>(BranchMemberType::waiter)
                                              << true << QStringList{u"assets/audios/numbers/table3.wav"_s, second}
                                              << false;
    }
    void announcement()
    {
        QFETCH(QString, table);
        QFETCH(int, type);
        QFETCH(int, role);
        QFETCH(bool, notified);
        QFETCH(QStringList, played);
        QFETCH(bool, waiters);
        ChefCardWorld world;
        QVERIFY(world.ready());
        world.setMembers({ChefCardWorld::role(static_cast<BranchMemberType>(role), false, notified)});
        ChefOrder shown = order({line(u"r"_s, u"Бууз"_s, 1)}, static_cast<OrderType>(type));
        shown.tableNo = table;
        auto *card = quietCard(shown, OrderStatus::paid);
        world.show(card);
        QVERIFY(kelmtest::tap(card->findChild<MyIconButton *>(u"action"_s)));
        // With the call expected, its arrival is the event to wait for, as no sound will come.
        // Otherwise the sounds are awaited, and the office is left to settle before the test
        // concludes that nothing was sent.
        if (waiters) {
            QTRY_COMPARE_WITH_TIMEOUT(world.office.requests().size(), 1, kelmtest::peerTimeout);
            kelmtest::verifyOnlyRequest(world.office, "GET", u"call/waiters"_s, "saleId=sale-1", {});
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(world.played, played, kelmtest::peerTimeout);
            QVERIFY(world.office.settle());
            QVERIFY(world.office.requests().isEmpty());
        }
        // For the waiter call this is the only check that no sound was played. For the other rows
        // it repeats the comparison after settling, so an extra sound that came late is caught.
        QCOMPARE(world.played, played);
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), card, kelmtest::peerTimeout);  // the loading overlay has closed
    }
};

// Registers the class with the test runner. The moc include after it is needed because a Q_OBJECT
// class is declared in a .cpp file.
KELM_TEST(TestChefOrderCard)
#include "tst_chefOrderCard.moc"
