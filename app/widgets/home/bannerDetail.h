#pragma once
// The full-screen view of the app banners opened from the home carousel: pages through the same
// banners without end, starting at the tapped one, each with its picture, title, note and
// products. Each settled page is handed to the opener (which moves the carousel along, and with
// it DataProvider's banner index, which the dots here follow). The close button or a tap
// anywhere else closes it.

#include "models/banner.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class BannersModel;
class DataProvider;
class EndlessPager;
class GlyphButton;
class PageDots;

class BannerDetail : public QWidget {
    Q_OBJECT
public:
    BannerDetail(DataProvider &provider, int bannerIndex, std::function<void(int page)> onPageChanged,
                 QWidget *parent = nullptr);

    EndlessPager *pager() const { return m_pager; }
    PageDots *dots() const { return m_dots; }
    GlyphButton *closeButton() const { return m_close; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow();
    void countBanners();
    void close();
    QWidget *buildBannerItem(const AppBanner &banner);
    void placeLayers();

    QPointer<DataProvider> m_provider;
    BannersModel *m_banners;
    EndlessPager *m_pager;
    PageDots *m_dots;
    GlyphButton *m_close;
};
