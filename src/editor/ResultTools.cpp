/*
 * Builds the result window's tools onto controls the window already laid out and wires their
 * signals; a control left null skips its tool, while the window and the editor box must be given.
 * Every object is a Qt child of the window or of one of its controls, and the returned
 * ResultEditorTools sits inside a holder the window deletes with itself. The toolbar is created
 * first because the File menu's actions call its SaveAs and Open.
 */
#include "ResultTools.h"

#include "Dictation.h"
#include "asRuler1.h"
#include "FormattingToolbar.h"
#include "PageLineCounter.h"
#include "SpellChecker.h"
#include "clsRTFtable.h"
#include "frmSymbols.h"
#include "frmTables.h"

#include <platform/kit.h>
#include <platform/richtext/richtextbox.h>

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace editor {

namespace {
// Owns the tools' plain objects for the window's life.
class ToolsHolder : public QObject {
public:
    // Parented to the window, so the tools struct and the table builder are deleted together with
    // it.
    explicit ToolsHolder(QObject* parent) : QObject(parent) {}
    ResultEditorTools tools;
    clsRTFtable table;
};

// Puts `w` beside `anchor` in the layout that holds it: after it, or before it.
void placeBeside(QWidget* anchor, QWidget* w, bool after = true) {
    QWidget* parent = anchor->parentWidget();
    // Held in a std::function so the lambda can call itself on nested layouts, searching depth
    // first.
    std::function<bool(QLayout*)> find = [&](QLayout* l) {
        if (!l) return false;
        for (int i = 0; i < l->count(); ++i) {
            if (l->itemAt(i)->widget() == anchor) {
                if (auto* b = qobject_cast<QBoxLayout*>(l)) b->insertWidget(after ? i + 1 : i, w);
                return true;
            }
            if (find(l->itemAt(i)->layout())) return true;
        }
        return false;
    };
    find(parent->layout());
}
} // namespace

ResultEditorTools* AttachResultTools(const ResultEditorControls& c) {
    auto* holder = new ToolsHolder(c.window);
    ResultEditorTools& t = holder->tools;
    // The struct points at the holder's own table, so the pointer stays valid for as long as the
    // window.
    t.table = &holder->table;
    richtext::RichTextBox* box = c.txtInterpretation;
    QWidget* w = c.window;

    t.toolbar = new FormattingToolbar(c.tbrFormatting, box, EditorKind::ResultWindow);

    if (c.mnuFile) {
        auto* menu = new QMenu(c.mnuFile);
        QAction* save = menu->addAction(QStringLiteral("&Save As"));
        save->setObjectName(QStringLiteral("mnuSaveas"));
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        QAction* open = menu->addAction(QStringLiteral("&Open"));
        open->setObjectName(QStringLiteral("open"));
        open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        c.mnuFile->setText(QStringLiteral("&File"));
        c.mnuFile->setMenu(menu);
        c.mnuFile->setPopupMode(QToolButton::InstantPopup);
        // The shortcuts work from anywhere in the window while the menu is enabled.
        for (QAction* a : {save, open}) {
            a->setShortcutContext(Qt::WindowShortcut);
            w->addAction(a);
        }
        FormattingToolbar* bar = t.toolbar;
        // The window-wide shortcut can fire even when the File button is disabled or hidden, so
        // the handler checks the button before running the tool.
        QObject::connect(save, &QAction::triggered, bar, [bar, m = c.mnuFile] {
            if (m->isEnabled() && m->isVisible()) bar->SaveAs();
        });
        QObject::connect(open, &QAction::triggered, bar, [bar, m = c.mnuFile] {
            if (m->isEnabled() && m->isVisible()) bar->Open();
        });
    }

    if (c.Spellcheck) t.spelling = new SpellChecker(c.Spellcheck, box);

    if (c.cmdInsert) {
        clsRTFtable* table = t.table;
        QObject::connect(c.cmdInsert, &QPushButton::clicked, w,
                         [w, box, table] { ui::guard(w, [&] { InsertTableCommand(*box, *table); }); });
        auto* symbols =
            ui::make<QPushButton>(c.cmdInsert->parentWidget(), QStringLiteral("cmdSymbols"), QStringLiteral("S&ymbol"));
        symbols->setToolTip(QStringLiteral("Commonly Used Symbols"));
        placeBeside(c.cmdInsert, symbols);
        QObject::connect(symbols, &QPushButton::clicked, w,
                         [w, box] { ui::guard(w, [&] { InsertSymbolCommand(*box); }); });
    }

    // The ruler strip just above the editor, in inches, with the marker
    // following the mouse over the text.
    t.ruler = new asRuler1(box->parentWidget());
    t.ruler->setObjectName(QStringLiteral("asRuler11"));
    // Inserted before the editor in its layout (after = false), which puts the ruler above it in a
    // vertical layout.
    placeBeside(box, t.ruler, false);
    t.ruler->setRulerMode(1);
    // Only the x coordinate of the mouse is passed on to the ruler.
    QObject::connect(box, &richtext::RichTextBox::MouseMove, t.ruler, [ruler = t.ruler](int, int, int x, int) {
        float at = float(x);
        ruler->MouseMoved(at);
    });

    if (c.cmdDictate) t.dictation = new Dictation(c.cmdDictate, box);

    if (c.lblPageNum) {
        // The request's section is known only once the window opens: asked at each count.
        t.counter = new PageLineCounter(box, c.lblPageNum, c.lblLineBreaks,
                                        [f = c.revenueID] { return ResultWindowDefaultLines(f ? f() : QString()); });
    }
    return &t;
}

} // namespace editor
