#pragma once
// Where a picture comes from: the camera, the gallery, the cloud drive, or "remove the picture".
// An action sheet from the bottom of the window; a tap outside chooses nothing.

#include "core/imagePicker.h"

#include <QCoroTask>
#include <QVariant>
#include <QWidget>

class ImageActionSheet : public QWidget {
    Q_OBJECT
public:
    explicit ImageActionSheet(QWidget *parent = nullptr);

    // Shows the sheet on the root navigator. Completes with an ImageSource (camera, gallery),
    // the text "drive" or "delete", or nothing when dismissed.
    static QCoro::Task<QVariant> open();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose(const QVariant &value);
};
