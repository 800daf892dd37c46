#pragma once
// One tile of the drive gallery: a folder (a light-blue box with a folder icon and its name on
// one line) or a picture (its thumbnail above its name on at most two lines). A tile reads as a
// button named by the file's name.

#include "components/accessibility/paintedTexts.h"
#include "models/driveFile.h"

#include <QAbstractButton>

class DriveTile : public QAbstractButton, public PaintedTexts {
    Q_OBJECT
public:
    static constexpr int folderHeight = 110;
    static constexpr int thumbnailHeight = 150;
    static constexpr int pictureHeight = 200;

    explicit DriveTile(const DriveFile &file, QWidget *parent = nullptr);

    const DriveFile &file() const { return m_file; }
    // The thumbnail has come (or failed: the broken-picture icon shows).
    bool thumbnailSettled() const;

    QSize sizeHint() const override;
    QList<PaintedText> paintedTexts() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString shownName() const;
    QRect nameRect() const;
    QFont nameFont() const;

    DriveFile m_file;
};
