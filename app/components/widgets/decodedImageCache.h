#pragma once
// Product pictures and ingredient icons ready to paint. The bytes come from NetworkImageCache;
// decoding and scaling to the size a tile paints run on the thread pool, and only the finished
// pixmap is handed to the UI thread, so painting never decodes. Pixmaps are kept per address,
// size and look in a memory-bounded cache.

#include <QAtomicInt>
#include <QImage>
#include <QCache>
#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QUrl>

enum class ImageFit {
    cover,    // fills the size, cropped around the centre
    contain,  // fits inside the size, keeping the proportions
};

// A dark gradient rising from one edge, baked in so painting only copies pixels.
enum class ImageShade { none, fromBottom, fromLeft };

struct ImageLook {
    ImageFit fit = ImageFit::cover;
    // Every drawn pixel in this colour; invalid keeps the image's own colours.
    QColor tint = QColor();
    double radius = 0;  // rounded corners, baked in
    ImageShade shade = ImageShade::none;
};

class DecodedImageCache : public QObject {
    Q_OBJECT
public:
    using Fit = ImageFit;
    using Look = ImageLook;

    static DecodedImageCache &instance();

    // The pixmap when it is ready; otherwise null, and a load starts unless one runs or the
    // address already failed.
    QPixmap pixmap(const QUrl &url, QSize size, const Look &look = {});
    bool hasFailed(const QUrl &url, QSize size, const Look &look = {}) const;
    // A load (download or decode) is still running.
    bool isLoading() const { return !m_loading.isEmpty(); }

    // Decodes done so far, and how many of them ran on the UI thread (none should).
    int decodeCount() const { return m_decodes.loadRelaxed(); }
    int uiThreadDecodeCount() const { return m_uiThreadDecodes.loadRelaxed(); }
    // Forgets every pixmap and failure (tests, benchmarks).
    void clear();
    void setMaxBytes(qint64 bytes);

Q_SIGNALS:
    // A pixmap for this address is ready, or its load failed (the placeholder stays).
    void ready(const QString &url);

private:
    DecodedImageCache() = default;
    // On the thread pool; the pixmap is made and kept back on this thread.
    void decode(const QString &key, const QByteArray &bytes, QSize size, const Look &look);
    void finish(const QString &key, QImage image);

    QCache<QString, QPixmap> m_pixmaps{64 * 1024};  // cost in KiB
    QSet<QString> m_loading;
    QSet<QString> m_failed;
    QAtomicInt m_decodes;
    QAtomicInt m_uiThreadDecodes;
};
