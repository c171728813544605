/*
 * Builds the viewer widget: a toolbar, a group list that starts hidden, and a scroll area whose
 * label shows a single page as a pixmap. ViewReport paginates the report source into doc_ and
 * fills the group list from its outline. Page buttons, the group list and zoom go through showPage
 * and setZoom, which clamp their argument and call refresh. refresh sets the page label and button
 * states and draws just the current page through pageImage.
 */
#include "ReportViewer.h"

#include <platform/kit.h>
#include <platform/print/Printer.h>
#include <platform/twips.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {
QToolButton* tool(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}
} // namespace

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("crvReport"));
    bar_ = new QWidget(this);
    btnFirst_ = tool(bar_, "btnFirst", QStringLiteral("|<"), tr("First page"));
    btnPrevious_ = tool(bar_, "btnPrevious", QStringLiteral("<"), tr("Previous page"));
    lblPage_ = new QLabel(bar_);
    lblPage_->setObjectName(QStringLiteral("lblPage"));
    lblPage_->setMinimumWidth(90);
    lblPage_->setAlignment(Qt::AlignCenter);
    btnNext_ = tool(bar_, "btnNext", QStringLiteral(">"), tr("Next page"));
    btnLast_ = tool(bar_, "btnLast", QStringLiteral(">|"), tr("Last page"));
    cboZoom_ = new QComboBox(bar_);
    cboZoom_->setObjectName(QStringLiteral("cboZoom"));
    // Each entry carries its percentage as item data, which setZoom looks up; index 2 is 100,
    // matching the starting zoom_.
    for (int z : {50, 75, 100, 125, 150, 200}) cboZoom_->addItem(QStringLiteral("%1%").arg(z), z);
    cboZoom_->setCurrentIndex(2);
    btnPrint_ = tool(bar_, "btnPrint", tr("Print"), tr("Print the report"));

    auto* hb = new QHBoxLayout(bar_);
    hb->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnFirst_, btnPrevious_, lblPage_, btnNext_, btnLast_, cboZoom_, btnPrint_})
        hb->addWidget(w);
    hb->addStretch();

    lstGroups_ = new QListWidget(this);
    lstGroups_->setObjectName(QStringLiteral("lstGroups"));
    lstGroups_->setMaximumWidth(220);
    lstGroups_->hide();

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPage"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    image_ = new QLabel;
    image_->setObjectName(QStringLiteral("lblPageImage"));
    scroll_->setWidget(image_);

    auto* body = new QHBoxLayout;
    body->addWidget(lstGroups_);
    body->addWidget(scroll_, 1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(bar_);
    v->addLayout(body, 1);

    // A page is drawn when it is shown: a failure to draw it is reported.
    const auto show = [this](int index) { ui::guard(this, [&] { showPage(index); }); };
    connect(btnFirst_, &QToolButton::clicked, this, [show] { show(0); });
    // May pass -1 or one past the end; showPage clamps it.
    connect(btnPrevious_, &QToolButton::clicked, this, [this, show] { show(page_ - 1); });
    connect(btnNext_, &QToolButton::clicked, this, [this, show] { show(page_ + 1); });
    connect(btnLast_, &QToolButton::clicked, this, [this, show] { show(pageCount() - 1); });
    // setZoom changes the combo index only when it differs, so the signal it re-raises finds the
    // same value and stops.
    connect(cboZoom_, &QComboBox::currentIndexChanged, this,
            [this](int i) { ui::guard(this, [&] { setZoom(cboZoom_->itemData(i).toInt()); }); });
    connect(lstGroups_, &QListWidget::currentRowChanged, this, [this, show](int row) {
        // Each group row maps to the page index stored with it in the outline; row -1, sent when
        // the list is cleared, is ignored.
        if (doc_ && row >= 0 && row < doc_->outline().groups.size()) show(doc_->outline().groups[row].second);
    });
    connect(btnPrint_, &QToolButton::clicked, this, [this] {
        // A handler that sets *useDefault to false takes over printing; otherwise the viewer
        // prints itself.
        bool useDefault = true;
        emit PrintButtonClicked(&useDefault);
        if (useDefault) ui::guard(this, [this] { PrintReport(); });
    });
    // With no document yet this clears the label and image and disables all four page buttons.
    refresh();
}

void ReportViewer::setDisplayGroupTree(bool on) {
    groupTree_ = on;
    lstGroups_->setVisible(on);
}

void ReportViewer::setDisplayToolbar(bool on) {
    toolbarOn_ = on;
    bar_->setVisible(on);
}

void ReportViewer::setEnablePrintButton(bool on) { btnPrint_->setEnabled(on); }

void ReportViewer::ViewReport() {
    if (!source_) throw Error(QStringLiteral("No report to show."));
    // The old document is freed first, so if paginate throws the viewer has no document and
    // pageCount is 0.
    doc_.reset();
    doc_ = source_->paginate();
    lstGroups_->clear();
    for (const auto& g : doc_->outline().groups) lstGroups_->addItem(g.first);
    // Each new pagination starts from the first page.
    page_ = 0;
    refresh();
}

void ReportViewer::PrintReport() {
    // Does nothing until a report with pages has been shown.
    if (!pageCount()) return;
    doc_->print(1);
}

void ReportViewer::showPage(int index) {
    if (!pageCount()) return;
    // Example: with 5 pages, showPage(7) shows index 4 and showPage(-1) shows index 0.
    page_ = qBound(0, index, pageCount() - 1);
    refresh();
}

void ReportViewer::setZoom(int percent) {
    // Values outside the list, such as 110, are kept but leave the combo on its previous entry.
    zoom_ = qBound(10, percent, 400);
    const int i = cboZoom_->findData(zoom_);
    if (i >= 0 && i != cboZoom_->currentIndex()) cboZoom_->setCurrentIndex(i);
    refresh();
}

QImage ReportViewer::pageImage(int index, int percent) const {
    // Converts twips to pixels at the zoom: at 100 percent a page W twips wide becomes W /
    // kTwipsPerPixel pixels.
    const double scale = percent / 100.0 / platform::kTwipsPerPixel;
    const Document outline = doc_ ? doc_->outline() : Document();
    // Kept at least 1 by 1 so an empty outline still gives a usable image.
    QImage img(qMax(1, int(outline.width * scale)), qMax(1, int(outline.height * scale)), QImage::Format_RGB32);
    img.fill(Qt::white);
    if (!doc_) return img;
    QPainter p(&img);
    // Scaling the painter lets paintPage draw in twips.
    p.scale(scale, scale);
    doc_->paintPage(p, index);
    return img;
}

void ReportViewer::refresh() {
    const int n = pageCount();
    // page_ 2 of 10 pages reads "3 of 10"; an empty report shows no text.
    lblPage_->setText(n ? tr("%1 of %2").arg(page_ + 1).arg(n) : QString());
    btnFirst_->setEnabled(page_ > 0);
    btnPrevious_->setEnabled(page_ > 0);
    btnNext_->setEnabled(page_ + 1 < n);
    btnLast_->setEnabled(page_ + 1 < n);
    if (n) {
        image_->setPixmap(QPixmap::fromImage(pageImage(page_, zoom_)));
        image_->adjustSize();
    } else {
        image_->clear();
    }
}

} // namespace report
