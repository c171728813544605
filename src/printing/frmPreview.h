#pragma once
// "Print Result": the preview of a result's pages as laid out for the
// printer. The renderer draws each page into a page picture (AddPage,
// page(n)), sizes them (SizePreview) and shows the window modeless
// (ShowPreview); the user zooms from 30 % to 200 %, scrolls, moves between
// pages with the slider, the four page buttons or the page tabs, and prints.
//
// Print lays the result out again for the printer (the own layout, or the
// template sections in print layout mode 2). Only when the job reached the
// printer and the result is verified is it marked released, in the result
// table of the printed request's own department, and the release audited.
// A failed print leaves the window open and changes nothing.
//
// The window unloads itself when it closes: after printing, on "&Close" or
// Esc, and when another window of the program becomes active (switching to
// another application leaves it open). Each preview starts on a fresh window.
//
// Keys: Esc closes, numeric-keypad plus and minus zoom, Page Up and Page Down
// jump to the top and the bottom of the page.
#include "Renderers.h"

#include <common/Form.h>

#include <QPicture>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QTabBar;

namespace printing {

class frmPreview : public common::Form, public ui::SharedForm<frmPreview> {
    Q_OBJECT
    friend class ui::SharedForm<frmPreview>;

public:
    // The request the Print button prints and releases (the hidden fields).
    void setRequest(const PreviewRequest& r);
    // Page n (1-based) for drawing; AddPage(n) for n >= 2 adds it with its
    // tab "Page n" (smaller numbers do nothing).
    void AddPage(int PageNumber);
    QPicture& page(int n) { return *pages_[size_t(n - 1)]; }
    int pageCount() const { return int(pages_.size()); }
    // Every page's size in twips.
    void SizePreview(int lWidth, int lHeight);
    // Shows the window modeless on page 1 at 100 %.
    void ShowPreview();
    // Shows the current page at the current zoom.
    void PictureShow();
    void ZoomIn();
    void ZoomOut();
    int ZoomPercent() const { return zoomPercent_; }
    int currentPage() const;
    // The print sequence of "&Print"; the window closes after a print.
    void PrintClicked();

protected:
    void changeEvent(QEvent* e) override;
    void reject() override;

private:
    frmPreview();
    void build() override;
    void Form_Load() override;
    void cboPercent_Click();
    void Slider1_Change();
    void tabPreview_Click();
    void setButtons();

    QLineEdit *txtHospNum = nullptr, *txtgtpe = nullptr, *txtReqNum = nullptr, *txtRevID = nullptr,
              *txtReqStat = nullptr, *txtUserid = nullptr, *txtrevType = nullptr;
    QPushButton *btnPrint = nullptr, *btnZoomIn = nullptr, *btnZoomOut = nullptr, *cmdClose = nullptr;
    QPushButton *cmdStart = nullptr, *cmdPrevious = nullptr, *cmdNext = nullptr, *cmdEnd = nullptr;
    QComboBox* cboPercent = nullptr;
    QScrollBar* Slider1 = nullptr;
    QScrollArea* picParent = nullptr;
    QLabel* picChild = nullptr;
    QLabel* Label2 = nullptr;
    QTabBar* tabPreview = nullptr;

    std::vector<std::unique_ptr<QPicture>> pages_;
    int pageWidth_ = 11906, pageHeight_ = 16838; // twips
    int zoomPercent_ = 100;
    bool isLoading_ = false;
};

} // namespace printing
