#pragma once
// The menu look pages the hub opens with the business record it shares: the gaps, the corner
// radii, the group template chooser and the product card template chooser. Each writes its
// values into that one record, so a page opened later shows them at once, and saves the whole
// record from there.

#include "models/master.h"
#include "models/productGroup.h"
#include "widgets/menuSettings/sketches/sketchTile.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>

class LookSliderRow;
class PageAppBar;
class QVBoxLayout;
class TemplateGrid;

// The product card templates offered, by tile index; the group templates likewise.
const QList<MenuModel> &productTemplates();
const QList<MenuGroupModel> &groupTemplates();

// A white square rounded by a radius setting, in a coloured border.
class RadiusPreview : public QWidget {
    Q_OBJECT
public:
    RadiusPreview(double side, QColor border, QWidget *parent = nullptr);
    void setRadius(double radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_border;
    double m_radius = 0;
};

class MenuPaddingSettings : public QWidget {
    Q_OBJECT
public:
    explicit MenuPaddingSettings(std::shared_ptr<Master> master, QWidget *parent = nullptr);
    SketchTile *productPreview() const { return m_products; }
    SketchTile *groupPreview() const { return m_groups; }

private:
    void redraw();

    std::shared_ptr<Master> m_business;
    SketchTile *m_products = nullptr;
    SketchTile *m_groups = nullptr;
};

class MenuRadiusSettings : public QWidget {
    Q_OBJECT
public:
    explicit MenuRadiusSettings(std::shared_ptr<Master> master, QWidget *parent = nullptr);

private:
    std::shared_ptr<Master> m_business;
    RadiusPreview *m_products = nullptr;
    RadiusPreview *m_groups = nullptr;
};

class CategorySketches : public QWidget {
    Q_OBJECT
public:
    explicit CategorySketches(std::shared_ptr<Master> master, QWidget *parent = nullptr);
    TemplateGrid *grid() const { return m_grid; }
    QCoro::Task<void> styleChanged(int index);

private:
    std::shared_ptr<Master> m_business;
    TemplateGrid *m_grid = nullptr;
};

class ProductSketches : public QWidget {
    Q_OBJECT
public:
    // An empty group (no id) chooses the business-wide template.
    ProductSketches(std::shared_ptr<Master> master, ProductGroup group, QWidget *parent = nullptr);
    TemplateGrid *grid() const { return m_grid; }
    // The group whose template it chooses; empty for the business-wide one.
    const ProductGroup &group() const { return m_group; }
    QCoro::Task<void> menuStyleChanged(int index);

private:
    bool perGroup() const { return !m_group.id.isEmpty(); }
    MenuModel marked() const;

    std::shared_ptr<Master> m_business;
    ProductGroup m_group;
    // A group's choice is kept here; the shared record keeps the business-wide template.
    MenuModel m_groupModel;
    TemplateGrid *m_grid = nullptr;
};
