#pragma once
// The profile's round avatar, 100 × 100: the picture on disk when there is one, else the
// picture at the member's address, else an empty avatar; at its lower right the button that
// changes it, a spinner in its place while a new picture is sent.

#include <QString>
#include <QWidget>

#include <functional>

class CircularProgress;
class MyIconButton;

class ProfileAvatar : public QWidget {
    Q_OBJECT
public:
    explicit ProfileAvatar(std::function<void()> onChange, QWidget *parent = nullptr);

    void setPicture(const QString &file, const QString &url);
    QString file() const { return m_file; }
    void setUploading(bool uploading);
    MyIconButton *button() const { return m_button; }

    QSize sizeHint() const override { return QSize(side, side); }

    static constexpr int side = 100;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_file;
    QString m_url;
    MyIconButton *m_button;
    CircularProgress *m_progress;
};
