#pragma once
// The report viewer control: shows a report page by page with zoom and page
// navigation, and prints it. A page is drawn when it is shown, so a long
// report's first page shows once its pages are counted. Its own print button raises
// PrintButtonClicked; when no handler clears *useDefault the viewer prints.
//
// Controls (objectName): btnFirst, btnPrevious, btnNext, btnLast, lblPage,
// cboZoom, btnPrint, lstGroups (the group tree), scrPage with lblPageImage.
#include "Report.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QToolButton;
class QWidget;

namespace report {

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);

    void setReportSource(std::shared_ptr<Report> r) { source_ = std::move(r); }
    std::shared_ptr<Report> reportSource() const { return source_; }
    std::shared_ptr<Report> ReportSource() const { return source_; }

    // Shows the outermost groups in a list beside the page (the group tree).
    void setDisplayGroupTree(bool on);
    bool DisplayGroupTree() const { return groupTree_; }
    // Shows the navigation, zoom and print bar.
    void setDisplayToolbar(bool on);
    bool DisplayToolbar() const { return toolbarOn_; }
    void setEnablePrintButton(bool on);

    // Computes and shows the report from its first page. Throws report::Error.
    void ViewReport();
    // Prints the shown report on the current printer, one copy, no dialog.
    void PrintReport();

    int pageCount() const { return doc_ ? doc_->pageCount() : 0; }
    QString pageText(int index) const { return doc_ ? doc_->page(index).text() : QString(); }
    int currentPage() const { return page_; } // 0-based
    void showPage(int index);
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    // The current page as the viewer draws it (tests, thumbnails).
    QImage pageImage(int index, int percent) const;

signals:
    void PrintButtonClicked(bool* useDefault);

private:
    void refresh();

    std::shared_ptr<Report> source_;
    std::unique_ptr<PagedDocument> doc_;
    int page_ = 0;
    int zoom_ = 100;
    bool groupTree_ = false, toolbarOn_ = true;

    QWidget* bar_;
    QToolButton *btnFirst_, *btnPrevious_, *btnNext_, *btnLast_, *btnPrint_;
    QLabel* lblPage_;
    QComboBox* cboZoom_;
    QListWidget* lstGroups_;
    QScrollArea* scroll_;
    QLabel* image_;
};

} // namespace report
