#pragma once
// One product of a branch for its manager: its picture, price and bonus amount (saved by
// "save"), its visibility in the branch and its daily sale window (each saved as soon as it is
// changed). The screen edits its own copy of the product and tells the list what the back
// office stored, so a price typed and not saved never shows as the branch's.

#include "models/product.h"

#include <QCoroTask>
#include <QWidget>

class DefaultTile;
class MySwitch;
class MyTextField;
class NextButton;
class PageAppBar;
class Button;

class ManagerProductDetail : public QWidget {
    Q_OBJECT
public:
    ManagerProductDetail(Product product, QString branchId, QWidget *parent = nullptr);

    const Product &product() const { return m_product; }
    MyTextField *priceField() const { return m_price; }
    MyTextField *bonusField() const { return m_bonus; }
    MySwitch *activeSwitch() const { return m_active; }
    DefaultTile *startTile() const { return m_start; }
    DefaultTile *endTile() const { return m_end; }
    Button *clearButton() const { return m_clear; }
    NextButton *saveButton() const { return m_save; }

Q_SIGNALS:
    // The back office stored this state of the product.
    void productSaved(const Product &product);

private:
    QWidget *buildPicture();
    QWidget *buildWindowHeader();
    void showWindow();
    void retranslate();

    QCoro::Task<void> switchActive(bool value);
    QCoro::Task<void> pickTime(bool start);
    QCoro::Task<void> clearTimeLimit();
    QCoro::Task<void> sendTimeLimit(Product before);
    QCoro::Task<void> save();

    Product m_product;
    Product m_stored;  // as the back office has it
    QString m_branchId;
    PageAppBar *m_appBar = nullptr;
    MyTextField *m_price = nullptr;
    MyTextField *m_bonus = nullptr;
    MySwitch *m_active = nullptr;
    DefaultTile *m_activeTile = nullptr;
    DefaultTile *m_start = nullptr;
    DefaultTile *m_end = nullptr;
    Button *m_clear = nullptr;
    NextButton *m_save = nullptr;
};
