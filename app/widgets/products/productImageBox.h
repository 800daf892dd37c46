#pragma once
// The product editor's picture box, 150 × 150: the picture chosen on this computer, else the
// stored picture at the product's address, else the placeholder. A tap offers the camera, the
// computer's pictures, the business's drive folder or deleting the picture. A stored product
// sends a new picture (or the deletion) at once; a new one keeps it for its create request.
//
// The editor puts one on its page with the product handle it edits; productPicturePage shows
// one alone (the catalogue's entries until the editor comes).

#include "components/accessibility/paintedTexts.h"
#include "models/product.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class DataProvider;

class ProductImageBox : public QWidget, public PaintedTexts {
    Q_OBJECT
public:
    static constexpr int side = 150;

    ProductImageBox(std::shared_ptr<Product> product, DataProvider &provider, QWidget *parent = nullptr);

    const std::shared_ptr<Product> &product() const { return m_product; }
    bool isBusy() const { return m_busy; }
    // The stored picture's download has ended (or there was none to start).
    bool isSettled() const { return !m_downloading; }

    // The name a stored picture is kept under in the documents folder: a hash of its id, so a
    // server's id never names a path.
    static QString imageFileName(const QString &imageId);

    QSize sizeHint() const override;
    QList<PaintedText> paintedTexts() const override;

Q_SIGNALS:
    // The picture shown changed (a new local file, a fall-back, a deletion).
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The picture to show now; null for the placeholder.
    QPixmap picture() const;
    QCoro::Task<void> setImage();
    QCoro::Task<void> onImageButtonPressed();
    QCoro::Task<void> deleteImage();
    QCoro::Task<void> uploadDriveBytes(QByteArray bytes);
    QCoro::Task<void> upload(QString file);
    void setBusy(bool busy);
    void setLocalFile(std::optional<QString> file);

    std::shared_ptr<Product> m_product;
    DataProvider &m_provider;
    bool m_busy = false;
    bool m_downloading = false;
    // Counts the pictures set on the box: a late download of the old one is dropped.
    int m_pictureGeneration = 0;
};

// A page holding the box of `product` alone, pushed on the root navigator; completes when left.
QCoro::Task<void> productPicturePage(std::shared_ptr<Product> product);
