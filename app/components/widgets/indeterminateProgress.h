#pragma once
// The base of the indeterminate progress indicators: a looping phase from 0 to 1 that runs
// only while the indicator is visible and repaints it on every step.

#include <QWidget>

class QVariantAnimation;

class IndeterminateProgress : public QWidget {
    Q_OBJECT
public:
    bool isRunning() const;

protected:
    IndeterminateProgress(int cycleMs, QWidget *parent);

    // Where the loop stands, 0 to 1.
    qreal phase() const;

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation *m_animation;
};
