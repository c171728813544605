/*
 * Shows a result's pages, each recorded by the renderer into its own QPicture, and draws the
 * current page into a pixmap at the chosen zoom. The slider's value is the current page, and the
 * rest follows it. The tab bar mirrors it (tab index = page - 1), the label and the four page
 * buttons are refreshed from it, and a tab change redraws. The zoom combo lists 200 % down to 30
 * %, and its text sets zoomPercent_. Form_Load creates page 1; the renderer then adds pages and
 * calls SizePreview and ShowPreview. Print lays the result out again and, when the job went
 * through, may release it.
 */
#include "frmPreview.h"

#include "PrintQueries.h"

#include <common/modConfirm.h>
#include <common/modReport.h>
#include <platform/convert.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace printing {

frmPreview::frmPreview() : Form(QStringLiteral("frmPreview"), QStringLiteral("Print Result")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setUnloadOnClose(true);
}

void frmPreview::build() {
    auto* toolbar = ui::make<QFrame>(this, QStringLiteral("picToolbar"));
    btnPrint = ui::make<QPushButton>(toolbar, QStringLiteral("btnPreview_0"), QStringLiteral("&Print"));
    QFont bold = btnPrint->font();
    bold.setBold(true);
    btnPrint->setFont(bold);
    btnZoomIn = ui::make<QPushButton>(toolbar, QStringLiteral("btnPreview_1"), QStringLiteral("Zoom &In"));
    btnZoomOut = ui::make<QPushButton>(toolbar, QStringLiteral("btnPreview_2"), QStringLiteral("Zoom &Out"));
    cboPercent = ui::make<QComboBox>(toolbar, QStringLiteral("cboPercent"));
    cboPercent->setEditable(false);
    auto* nav = ui::make<QFrame>(toolbar, QStringLiteral("Picture2"));
    Slider1 = ui::make<QScrollBar>(nav, QStringLiteral("Slider1"));
    Slider1->setOrientation(Qt::Horizontal);
    Slider1->setMinimumWidth(200);
    cmdStart = ui::make<QPushButton>(nav, QStringLiteral("cmdStart"), QStringLiteral("|<"));
    cmdPrevious = ui::make<QPushButton>(nav, QStringLiteral("cmdPrevious"), QStringLiteral("<"));
    cmdNext = ui::make<QPushButton>(nav, QStringLiteral("cmdNext"), QStringLiteral(">"));
    cmdEnd = ui::make<QPushButton>(nav, QStringLiteral("cmdEnd"), QStringLiteral(">|"));
    cmdStart->setToolTip(QStringLiteral("First page"));
    cmdPrevious->setToolTip(QStringLiteral("Previous page"));
    cmdNext->setToolTip(QStringLiteral("Next page"));
    cmdEnd->setToolTip(QStringLiteral("Last page"));
    cmdClose = ui::make<QPushButton>(toolbar, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmdClose->setFont(bold);

    auto* navLayout = new QHBoxLayout(nav);
    navLayout->setContentsMargins(0, 0, 0, 0);
    navLayout->addWidget(Slider1);
    for (QPushButton* b : {cmdStart, cmdPrevious, cmdNext, cmdEnd}) {
        // Each page button is 315 twips' worth of pixels plus 8 pixels wide.
        b->setFixedWidth(platform::px(315) + 8);
        navLayout->addWidget(b);
    }
    auto* tl = new QHBoxLayout(toolbar);
    tl->addWidget(btnPrint);
    tl->addWidget(btnZoomIn);
    tl->addWidget(btnZoomOut);
    tl->addWidget(cboPercent);
    tl->addWidget(nav);
    tl->addStretch();
    tl->addWidget(cmdClose);

    picParent = ui::make<QScrollArea>(this, QStringLiteral("picParent"));
    picParent->setAlignment(Qt::AlignCenter);
    picParent->setBackgroundRole(QPalette::Dark);
    picParent->verticalScrollBar()->setObjectName(QStringLiteral("vscPreview"));
    picParent->horizontalScrollBar()->setObjectName(QStringLiteral("hscPreview"));
    // One arrow step scrolls 500 twips' worth of pixels.
    picParent->verticalScrollBar()->setSingleStep(platform::px(500));
    picParent->horizontalScrollBar()->setSingleStep(platform::px(500));
    picChild = ui::make<QLabel>(picParent, QStringLiteral("picChild"));
    picParent->setWidget(picChild);
    Label2 = ui::make<QLabel>(this, QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    tabPreview = ui::make<QTabBar>(this, QStringLiteral("tabPreview"));
    tabPreview->addTab(QStringLiteral("Page 1"));

    // The request fields stay hidden; setRequest fills them and PrintClicked reads them back.
    for (auto** box : {&txtHospNum, &txtgtpe, &txtReqNum, &txtRevID, &txtReqStat, &txtUserid, &txtrevType}) {
        *box = new QLineEdit(this);
        (*box)->hide();
    }
    txtHospNum->setObjectName(QStringLiteral("txtHospNum"));
    txtgtpe->setObjectName(QStringLiteral("txtgtpe"));
    txtReqNum->setObjectName(QStringLiteral("txtReqNum"));
    txtRevID->setObjectName(QStringLiteral("txtRevID"));
    txtReqStat->setObjectName(QStringLiteral("txtReqStat"));
    txtUserid->setObjectName(QStringLiteral("txtUserid"));
    txtrevType->setObjectName(QStringLiteral("txtrevType"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(Label2);
    layout->addWidget(picParent, 1);
    layout->addWidget(tabPreview);

    onClick(btnPrint, [this] { PrintClicked(); });
    onClick(btnZoomIn, [this] { ZoomIn(); });
    onClick(btnZoomOut, [this] { ZoomOut(); });
    onClick(cmdClose, [this] { unloadForm(); });
    // The page buttons only move the slider. Its valueChanged handler updates the tab, label and
    // buttons, and the tab change then redraws.
    onClick(cmdStart, [this] { Slider1->setValue(Slider1->minimum()); });
    onClick(cmdPrevious, [this] {
        if (Slider1->value() > Slider1->minimum()) Slider1->setValue(Slider1->value() - 1);
    });
    onClick(cmdNext, [this] {
        if (Slider1->value() < Slider1->maximum()) Slider1->setValue(Slider1->value() + 1);
    });
    onClick(cmdEnd, [this] { Slider1->setValue(Slider1->maximum()); });
    // Every index change, whether from the list, ZoomIn or ZoomOut, goes through cboPercent_Click.
    on(cboPercent, qOverload<int>(&QComboBox::currentIndexChanged), [this] { cboPercent_Click(); });
    on(Slider1, &QScrollBar::valueChanged, [this] { Slider1_Change(); });
    on(tabPreview, &QTabBar::currentChanged, [this] { tabPreview_Click(); });

    // The window sees these keys before its controls do.
    const auto key = [this](QKeySequence seq, std::function<void()> fn) {
        auto* s = new QShortcut(seq, this);
        s->setContext(Qt::WindowShortcut);
        on(s, &QShortcut::activated, std::move(fn));
    };
    // The keypad modifier ties these two to the numeric keypad's plus and minus.
    key(QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), [this] { ZoomIn(); });
    key(QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), [this] { ZoomOut(); });
    // Page Up and Page Down jump to the very top and bottom of the page rather than scrolling by
    // one screen.
    key(QKeySequence(Qt::Key_PageUp),
        [this] { picParent->verticalScrollBar()->setValue(picParent->verticalScrollBar()->minimum()); });
    key(QKeySequence(Qt::Key_PageDown),
        [this] { picParent->verticalScrollBar()->setValue(picParent->verticalScrollBar()->maximum()); });
}

void frmPreview::Form_Load() {
    // The window takes the primary screen's available size; with no primary screen it keeps its
    // own.
    if (QScreen* sc = QApplication::primaryScreen()) resize(sc->availableGeometry().size());
    // isLoading_ holds off cboPercent_Click while the list is filled and set, since adding the
    // first item and choosing "100%" both emit currentIndexChanged. zoomPercent_ is set directly
    // instead.
    isLoading_ = true;
    // The list runs downward in steps of 10: 200 % at index 0, 100 % at index 10 and 30 % at index
    // 17, 18 entries in all.
    for (int z = 200; z >= 30; z -= 10) cboPercent->addItem(QStringLiteral("%1%").arg(z));
    cboPercent->setCurrentIndex(cboPercent->findText(QStringLiteral("100%")));
    zoomPercent_ = 100;
    isLoading_ = false;
    // Page 1 exists from loading on, with its tab from build(), so page(1) is valid before any
    // AddPage.
    pages_.push_back(std::make_unique<QPicture>());
    Slider1->setRange(1, 1);
    setButtons();
}

void frmPreview::setRequest(const PreviewRequest& r) {
    txtHospNum->setText(r.hospNum);
    txtgtpe->setText(r.admNum);
    txtReqNum->setText(r.requestNum);
    txtRevID->setText(r.revenueID);
    txtReqStat->setText(r.requestStatus);
    txtUserid->setText(r.userID);
    txtrevType->setText(r.groupType);
    if (!r.caption.isEmpty()) setWindowTitle(r.caption);
}

void frmPreview::AddPage(int PageNumber) {
    if (PageNumber < 2) return;
    // Missing pages in between are added too. With one page, AddPage(4) adds pages 2 to 4 and tabs
    // "Page 2" to "Page 4", while an existing number adds nothing. Pages are never removed.
    while (int(pages_.size()) < PageNumber) {
        pages_.push_back(std::make_unique<QPicture>());
        tabPreview->addTab(QStringLiteral("Page %1").arg(pages_.size()));
    }
}

void frmPreview::SizePreview(int lWidth, int lHeight) {
    pageWidth_ = lWidth;
    pageHeight_ = lHeight;
    // The new size is drawn at once, on the current page and zoom.
    PictureShow();
}

void frmPreview::ShowPreview() {
    Slider1->setRange(1, pageCount());
    Slider1->setEnabled(pageCount() > 1);
    Slider1->setValue(1);
    // Slider1_Change is called directly because setValue(1) emits nothing when the slider is
    // already at 1. PictureShow is called for the same reason, since the tab may not change
    // either.
    Slider1_Change();
    PictureShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::host().showModeless(this);
}

int frmPreview::currentPage() const { return Slider1->value(); }

void frmPreview::PictureShow() {
    ui::host().setBusy(true);
    const double z = zoomPercent_ / 100.0;
    // Each side is the page's twips in pixels times the zoom, at least 1; 200 % doubles both.
    const int w = std::max(1, int(std::lround(platform::px(pageWidth_) * z)));
    const int h = std::max(1, int(std::lround(platform::px(pageHeight_) * z)));
    // The shadow is the page rectangle shifted by 100 twips' worth of pixels (at least 2). It is
    // drawn first, so the white page covers all of it but a right and a bottom strip.
    const int shadow = std::max(2, int(std::lround(platform::px(100) * z)));
    QPixmap pix(w + shadow, h + shadow);
    pix.fill(Qt::transparent);
    {
        QPainter p(&pix);
        p.fillRect(shadow, shadow, w, h, palette().color(QPalette::Shadow));
        p.fillRect(0, 0, w, h, Qt::white);
        // The slider value is clamped to the existing pages, so page() never indexes past pages_.
        const int n = std::clamp(currentPage(), 1, pageCount());
        QPicture& pic = page(n);
        p.save();
        // Page twips times the picture's logical DPI / 1440 give the page size in picture units,
        // and the scale maps that onto w by h pixels. At 96 dpi, 11906 twips are about 794 units.
        p.scale(w / (pageWidth_ * pic.logicalDpiX() / 1440.0), h / (pageHeight_ * pic.logicalDpiY() / 1440.0));
        pic.play(&p);
        p.restore();
        // The margin guides, 320, 560, 440 and 600 twips in from the left, right, top and bottom edges.
        p.setPen(QColor(64, 64, 64));
        // The guides are drawn after restore(), in the pixmap's own pixels, so only z scales their
        // distances.
        const auto px = [&](int twips) { return int(std::lround(platform::px(twips) * z)); };
        p.drawLine(px(320), 0, px(320), h);
        p.drawLine(w - px(560), 0, w - px(560), h);
        p.drawLine(0, px(440), w, px(440));
        p.drawLine(0, h - px(600), w, h - px(600));
    }
    picChild->setPixmap(pix);
    // The label is resized to the pixmap so the scroll area can scroll over the whole page.
    picChild->resize(pix.size());
    ui::host().setBusy(false);
}

void frmPreview::ZoomIn() {
    // The list is in descending order, so zooming in moves up one index, from 100 % at index 10 to
    // 110 % at index 9; at 200 % nothing happens.
    if (cboPercent->currentIndex() >= 1) cboPercent->setCurrentIndex(cboPercent->currentIndex() - 1);
}

void frmPreview::ZoomOut() {
    // Zooming out moves down the list, for example from 100 % to 90 %, and stops at 30 %.
    if (cboPercent->currentIndex() < cboPercent->count() - 1)
        cboPercent->setCurrentIndex(cboPercent->currentIndex() + 1);
}

void frmPreview::cboPercent_Click() {
    if (isLoading_) return;
    // A new zoom starts at the top left of the page.
    picParent->verticalScrollBar()->setValue(0);
    picParent->horizontalScrollBar()->setValue(0);
    // chopped(1) drops the "%", so "110%" gives 110.
    zoomPercent_ = int(platform::Val(cboPercent->currentText().chopped(1)));
    PictureShow();
}

void frmPreview::Slider1_Change() {
    const int v = Slider1->value();
    // The tab is set only when it differs, which keeps the slider and the tab bar from calling
    // each other endlessly. The redraw comes from the tab change.
    if (tabPreview->currentIndex() != v - 1) tabPreview->setCurrentIndex(v - 1);
    Label2->setText(QStringLiteral("Page %1 of %2").arg(v).arg(Slider1->maximum()));
    setButtons();
}

void frmPreview::tabPreview_Click() {
    picParent->verticalScrollBar()->setValue(0);
    picParent->horizontalScrollBar()->setValue(0);
    // After a tab click the slider follows. When the slider caused the change, its value already
    // matches and nothing is set.
    if (tabPreview->currentIndex() + 1 != Slider1->value()) Slider1->setValue(tabPreview->currentIndex() + 1);
    PictureShow();
}

void frmPreview::setButtons() {
    const int v = Slider1->value();
    cmdStart->setEnabled(v > Slider1->minimum());
    cmdPrevious->setEnabled(v > Slider1->minimum());
    cmdNext->setEnabled(v < Slider1->maximum());
    cmdEnd->setEnabled(v < Slider1->maximum());
}

void frmPreview::PrintClicked() {
    const QString req = txtReqNum->text(), hosp = txtHospNum->text(), user = txtUserid->text(), rev = txtRevID->text();
    bool printed = false;
    // Layout mode 2 prints template sections into an empty ResultSections and gets the field
    // values untrimmed; any other mode passes them trimmed.
    if (session().RisSettings.PrintLayoutMode == 2) {
        ResultSections sections;
        printed = PrintResultSP(sections, req, hosp, user, true, rev, req);
    } else {
        printed = PrintResult(platform::Trim(req), platform::Trim(hosp), platform::Trim(user), rev, req);
    }
    // Without a printed job nothing below runs: no release, no audit and no unload.
    if (!printed) return;
    // The short-circuit calls SetResultReleased only for a verified result, in the table chosen
    // from the revenue ID. The audit is written only when that call succeeds, as "RELEASED
    // VERIFIED RESULT{req}; HOSPNUM:hosp".
    if (common::IsResultVerified(req, txtrevType->text()) && common::SetResultReleased(req, hosp, ResultTableOf(rev)))
        WriteAudit(platform::Trim(user), QStringLiteral("Result Print"),
                   QStringLiteral("RELEASED VERIFIED RESULT{") + req + QStringLiteral("}; HOSPNUM:") + hosp);
    // The window unloads after every successful print, whether or not it released anything.
    unloadForm();
}

// Esc goes through reject and unloads the window rather than only hiding it.
void frmPreview::reject() { unloadForm(); }

void frmPreview::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    // Only a loss of activation goes on; gaining activation and every other change return here.
    if (e->type() != QEvent::ActivationChange || isActiveWindow()) return;
    // Another window of the program took the focus (a message box does not count).
    QTimer::singleShot(0, this, [this] {
        // Deferred to the next event-loop turn, by which activeWindow names the window that took
        // over. A null one, as when another application is active, leaves the preview open, as do
        // message boxes and its own child windows.
        QWidget* active = QApplication::activeWindow();
        if (!active || active == this || qobject_cast<QMessageBox*>(active) || isAncestorOf(active)) return;
        // A modal window whose parent is this form keeps it open too.
        if (active->windowModality() != Qt::NonModal && active->parentWidget() == this) return;
        unloadForm();
    });
}

} // namespace printing
