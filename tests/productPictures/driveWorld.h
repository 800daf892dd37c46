/*
 * Lets a test put files on a fake drive, open the picture gallery against it, and read back what
 * the gallery shows or returns. A DriveWorld comes first, then its files; open() starts a
 * coroutine, and signIn() and tapTile() act on the gallery found in the window. The result arrives
 * in a shared Answer, while listings are counted from the office's recorded requests. The browser
 * opener is shared by all worlds, so only one should live at a time.
 */
#pragma once
// The world of the drive picture tests: the fake drive on the screen fixture's office, the
// settings pointed at it, the test playing the browser, a window, and the gallery opened on
// the drive's root folder.

#include "components/buttons/button.h"
#include "components/lists/driveFilesModel.h"
#include "components/screenState.h"
#include "core/navigator.h"
#include "services/driveAuth.h"
#include "support/fakeDrive.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "widgets/products/driveGrid.h"
#include "widgets/products/driveTile.h"
#include "widgets/products/googleDriveGallery.h"

#include <QBuffer>
#include <QCoroTask>
#include <QImage>
#include <QTest>

#include <memory>
#include <vector>
#include <optional>

namespace driveTest {

// Tests compare downloaded bytes with a fresh png() call, so equal arguments must keep giving
// equal bytes.
inline QByteArray png(QColor color = Qt::red, QSize size = QSize(40, 30))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline kelmtest::FakeDrive::File picture(const QString &id, const QString &name, const QString &parent)
{
    return {.id = id, .name = name, .mimeType = QStringLiteral("image/png"), .parent = parent, .bytes = png()};
}

inline kelmtest::FakeDrive::File folder(const QString &id, std::optional<QString> name, const QString &parent)
{
    return {.id = id, .name = std::move(name), .mimeType = QStringLiteral("application/vnd.google-apps.folder"),
            .parent = parent, .bytes = {}};
}

// `done` is separate from `bytes` because a gallery may also end without a picture.
struct Answer {
    bool done = false;
    std::optional<QByteArray> bytes;
};

// The parameters are taken by value so that they live in the coroutine while it is suspended.
// `bytes` is set before `done`, so whoever sees `done` can read the result.
inline QCoro::Task<void> awaitGallery(QString root, std::shared_ptr<Answer> answer)
{
    answer->bytes = co_await GoogleDriveGallery::open(root);
    answer->done = true;
}

struct DriveWorld {
    kelmtest::ScreenFixture s;
    kelmtest::FakeDrive drive;
    std::shared_ptr<Answer> answer = std::make_shared<Answer>();
    std::optional<QString> browserState;  // the played browser brings this state back instead
    std::vector<QCoro::Task<void>> tasks;
    bool ready = false;

    explicit DriveWorld(QString root = kelmtest::FakeDrive::rootId)
    {
        drive.install(s.office);
        s.configure([this, root](Config &config) {
            config = drive.configured(config);
            // Set after configured(), so the root given by the test wins.
            config.driveRootFolderId = root;
        });
        // browserState is read when the browser opens, so a test may set it after building the
        // world.
        DriveAuth::setBrowserOpener([this](const QUrl &url) { drive.playBrowser(url, browserState); });
        ready = s.openWindow(QSize(1000, 900));
    }
    // The opener captures `this` and would otherwise outlive the world.
    ~DriveWorld() { DriveAuth::setBrowserOpener({}); }

    // The default ignores the constructor's root: a test with its own root passes it to both.
    void open(const QString &root = kelmtest::FakeDrive::rootId) { tasks.push_back(awaitGallery(root, answer)); }
    GoogleDriveGallery *gallery() const { return s.window->findChild<GoogleDriveGallery *>(); }
    template <typename T = QAbstractButton>
    T *find(const QString &name) const { return s.window->findChild<T *>(name); }

    // What the grid shows, as its tiles' names.
    QStringList tiles() const
    {
        QStringList names;
        for (const DriveTile *tile : gallery()->grid()->tiles()) {
            names.append(tile->text());
        }
        return names;
    }
    QStringList pathNames() const
    {
        QStringList names;
        for (const GoogleDriveGallery::PathEntry &entry : gallery()->path()) {
            names.append(entry.name);
        }
        return names;
    }
    int listings() const { return int(s.office.requests("GET", kelmtest::FakeDrive::prefix + QStringLiteral("drive/v3/files")).size()); }
    // Signs in through the played browser and waits for the root's listing.
    void signIn()
    {
        // A failed check here only leaves this helper, so callers look at currentTestFailed()
        // before going on.
        QAbstractButton *button = find(QStringLiteral("drive-sign-in"));
        QVERIFY(button);
        const int before = listings();
        QVERIFY(kelmtest::tap(button));
        // Waiting for the phase alone could succeed before loading had begun.
        QTRY_VERIFY_WITH_TIMEOUT(listings() > before, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(gallery()->state()->phase() != ScreenState::Phase::loading, kelmtest::peerTimeout);
        QVERIFY(gallery()->auth()->isSignedIn());
    }
    void tapTile(const QString &name)
    {
        for (DriveTile *tile : gallery()->grid()->tiles()) {
            if (tile->text() == name) {
                QVERIFY(kelmtest::tap(tile));
                // Leaves the loop at once, as the tap may replace the tiles.
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no tile ") + name));
    }
};

}  // namespace driveTest
