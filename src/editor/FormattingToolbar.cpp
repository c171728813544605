/*
 * Builds a row of tool buttons inside a host widget and turns each click into an edit of the
 * selection in one rich text box. The constructor clears the host and creates buttons and
 * separators from the button table; every click goes through ButtonClick, which picks the tool by
 * the button's key. Tools that open a dialog run inside toolAction, which reports failures in a
 * message box titled for that tool. The pressed look of bold, italic, underline, bullets and the
 * three alignments is set only by the tools, through setPressed, so it follows the box's state
 * rather than the clicks.
 */
#include "FormattingToolbar.h"

#include "CommonDialog.h"

#include <platform/registry.h>
#include <platform/richtext/richtextbox.h>
#include <platform/controls.h>
#include <platform/kit.h>
#include <platform/uihost.h>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QFrame>

namespace editor {

namespace {

// key is the text that ButtonClick and setPressed match; tip is the tooltip, left unset when null;
// caption is the button's text.
struct ButtonDef {
    const char* key;
    const char* tip;
    const char* caption;
};
// In toolbar order; an empty key is a separator.
const ButtonDef kButtons[] = {
    {"Font", nullptr, "Font"},
    {nullptr, nullptr, nullptr},
    {"Bold", "Bold", "B"},
    {"Italic", "Italic", "I"},
    {"Underline", "Underline", "U"},
    {nullptr, nullptr, nullptr},
    {"Image", "Load an Image to Text Area", "Img"},
    {"Color", "Color", "Col"},
    {"Lowercase", "Lower Case", "ab"},
    {"Uppercase", "Upper Case", "AB"},
    {nullptr, nullptr, nullptr},
    {"AlignLeft", "Align Left", "L"},
    {"AlignCenter", "Center", "C"},
    {"AlignRight", "Align Right", "R"},
    {"Bullets", "Bullets", "\u2022"},
    {nullptr, nullptr, nullptr},
};

// Shared by Open and Save As: descriptions and patterns alternate, separated by bars.
const QString kFileFilter =
    QStringLiteral("Rich Text Documents(*.rtf)|*.rtf|Text Files(*.txt)|*.txt|All Files(*.*)|*.*");

// Runs a tool that reports its failures in its own message box: the title
// names the tool, the text the error's number and description.
void toolAction(const QString& title, const std::function<void()>& fn) {
    // Read errors and write errors of the rich text box are reported inside with their number and
    // description; other exceptions are left to ui::guardAs with this title and heading, and the
    // outer catch drops whatever still escapes, so a failing tool never leaves the click handler.
    const QString head = QStringLiteral("The following error has occurred:\n");
    try {
        ui::guardAs(title, ui::vbCritical, head, {}, [&] {
            try {
                fn();
            } catch (const richtext::FileError& e) {
                ui::MsgBox(head + QStringLiteral("Error # ") + QString::number(e.number()) + QStringLiteral(" - ") +
                               e.description(),
                           ui::vbCritical, title);
            }
        });
    } catch (...) {}
}

} // namespace

FormattingToolbar::FormattingToolbar(QWidget* bar, richtext::RichTextBox* box, EditorKind kind)
    : QObject(bar), bar_(bar), box_(box), kind_(kind) {
    const QObjectList old = bar->children(); // a copy: deleting changes the list
    for (QObject* child : old)
        if (child->isWidgetType()) delete child;
    // A widget holds at most one layout, so the old one must go before the new QHBoxLayout can
    // attach to the host.
    delete bar->layout();
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // index also counts separators, so each widget's name carries its 1-based place in kButtons:
    // Font is 1, the first separator 2, Bold 3.
    int index = 0;
    for (const ButtonDef& d : kButtons) {
        ++index;
        if (!d.key) {
            auto* sep = new QFrame(bar);
            sep->setObjectName(ui::arrayName(QStringLiteral("tbrFormatting"), index));
            sep->setFrameShape(QFrame::VLine);
            layout->addWidget(sep);
            continue;
        }
        auto* b = new QToolButton(bar);
        b->setObjectName(ui::arrayName(QStringLiteral("tbrFormatting"), index));
        b->setProperty("key", QString::fromLatin1(d.key));
        b->setText(d.key == QLatin1String("Font") ? QStringLiteral("Font") : QString::fromUtf8(d.caption));
        if (d.tip) b->setToolTip(QString::fromLatin1(d.tip));
        b->setFocusPolicy(Qt::NoFocus); // the caret stays in the editor
        const QString key = QString::fromLatin1(d.key);
        QFont f = b->font();
        if (key == QLatin1String("Bold")) f.setBold(true);
        if (key == QLatin1String("Italic")) f.setItalic(true);
        if (key == QLatin1String("Underline")) f.setUnderline(true);
        b->setFont(f);
        // Only these seven buttons can show a pressed state; Font, Image, Color and the two case
        // tools stay plain buttons.
        const bool pressable = key == QLatin1String("Bold") || key == QLatin1String("Italic") ||
                               key == QLatin1String("Underline") || key == QLatin1String("Bullets") ||
                               key.startsWith(QLatin1String("Align"));
        b->setCheckable(pressable);
        buttons_.insert(key, b);
        // A click must not toggle the pressed look by itself: only the tools set it.
        connect(b, &QToolButton::clicked, this, [this, b, key] {
            // Qt has already flipped a checkable button when clicked fires, so flipping it back
            // restores the old look before the tool sets the real one.
            if (b->isCheckable()) b->setChecked(!b->isChecked());
            ButtonClick(key);
        });
        layout->addWidget(b);
    }
    layout->addStretch(1);
}

void FormattingToolbar::ButtonClick(const QString& key) {
    // The dispatch suppresses run-time errors: a tool without its own
    // reporting stops silently at the failing step.
    try {
        if (key == QLatin1String("Font")) ChangeFont();
        else if (key == QLatin1String("Bold")) ToggleBold();
        else if (key == QLatin1String("Italic")) ToggleItalic();
        else if (key == QLatin1String("Underline")) ToggleUnderline();
        else if (key == QLatin1String("Image")) InsertPicture();
        else if (key == QLatin1String("Color")) SetSelectionColor();
        else if (key == QLatin1String("Lowercase")) ChangeToLowerCase();
        else if (key == QLatin1String("Uppercase")) ChangeToUpperCase();
        else if (key == QLatin1String("AlignLeft")) SelectAlignLeft();
        else if (key == QLatin1String("AlignCenter")) SelectAlignCenter();
        else if (key == QLatin1String("AlignRight")) SelectAlignRight();
        else if (key == QLatin1String("Bullets")) ToggleBullets();
    } catch (...) {}
}

// A key with no button gives null from value() and is ignored.
void FormattingToolbar::setPressed(const QString& key, bool on) {
    if (QToolButton* b = buttons_.value(key)) b->setChecked(on);
}

void FormattingToolbar::ChangeFont() {
    toolAction(QStringLiteral("Font Error"), [this] {
        // Nothing changes when the font dialog returns no choice.
        const std::optional<FontChoice> c = ShowFont(box_->window());
        if (!c) return;
        box_->setSelFontName(c->name);
        box_->setSelFontSize(c->size);
        // Only the result window remembers the chosen font, under the VIZIVEDUR settings; the size
        // is stored as the text of a decimal number, so 10 is saved as "10" and 10.5 as "10.5".
        if (kind_ == EditorKind::ResultWindow) {
            platform::SaveSetting(QStringLiteral("VIZIVEDUR"), QStringLiteral("ResultEntry_Font_Settings"),
                                  QStringLiteral("FontName"), c->name);
            platform::SaveSetting(QStringLiteral("VIZIVEDUR"), QStringLiteral("ResultEntry_Font_Settings"),
                                  QStringLiteral("FontSize"), QString::number(double(c->size)));
        }
        box_->setSelBold(c->bold);
        box_->setSelItalic(c->italic);
        box_->setSelUnderline(c->underline);
        box_->setSelStrikeThru(c->strikethru);
        // The colour is changed only when the dialog returned one; otherwise the selection keeps
        // its colours.
        if (c->color) box_->setSelColor(*c->color);
    });
}

// A mixed selection reads undetermined: the toggle then changes nothing.
#define EDITOR_TOGGLE(Name, Get, Set, Key)                                                                             \
    void FormattingToolbar::Name() {                                                                                   \
        const std::optional<bool> now = box_->Get();                                                                   \
        if (!now) return;                                                                                              \
        box_->Set(!*now);                                                                                              \
        setPressed(QStringLiteral(Key), box_->Get().value_or(false));                                                  \
    }
// Each line defines one toggle. After the change, the button shows the state read back from the
// box, and a state that is still undetermined shows as not pressed.
EDITOR_TOGGLE(ToggleBold, SelBold, setSelBold, "Bold")
EDITOR_TOGGLE(ToggleItalic, SelItalic, setSelItalic, "Italic")
EDITOR_TOGGLE(ToggleUnderline, SelUnderline, setSelUnderline, "Underline")
EDITOR_TOGGLE(ToggleBullets, SelBullet, setSelBullet, "Bullets")
#undef EDITOR_TOGGLE

void FormattingToolbar::InsertPicture() {
    toolAction(QStringLiteral("Select Picture Error"), [this] {
        FileDialogRequest ask;
        ask.title = QStringLiteral("Select Picture");
        ask.filter =
            QStringLiteral("Picture Files(*.bmp,*.jpg,*.gif,*.wmf)|*.bmp;*.jpg;*.gif;*.wmf|All Files(*.*)|*.*");
        const std::optional<QString> path = ShowOpen(box_->window(), ask);
        if (!path) return;
        // The picture is embedded straight from the file: no temporary copy is
        // written anywhere, so nothing can be left behind.
        box_->InsertPictureFile(*path);
    });
}

void FormattingToolbar::SetSelectionColor() {
    toolAction(QStringLiteral("Color Error"), [this] {
        const std::optional<int> c = ShowColor(box_->window());
        if (c) box_->setSelColor(*c);
    });
}

void FormattingToolbar::changeCase(bool upper) {
    // Character by character, each keeping its own formatting; pictures and
    // table marks are passed over.
    QTextCursor sel = box_->textCursor();
    // Without a selection nothing is changed.
    if (!sel.hasSelection()) return;
    const int from = sel.selectionStart(), to = sel.selectionEnd();
    QTextDocument* doc = box_->document();
    QTextCursor c(doc);
    // One edit block makes the whole change a single undo step.
    c.beginEditBlock();
    for (int pos = from; pos < to; ++pos) {
        const QChar ch = doc->characterAt(pos);
        // Non-letters and letters already in the target case are skipped, so only the characters
        // that change are rewritten.
        if (!ch.isLetter()) continue;
        const QChar to_ = upper ? ch.toUpper() : ch.toLower();
        if (to_ == ch) continue;
        // Replacing one character at a time with the format read from it keeps that character's
        // font and colour. Each replacement is one character for one, so the positions after it do
        // not move and pos stays valid.
        c.setPosition(pos);
        c.setPosition(pos + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat f = c.charFormat();
        c.insertText(QString(to_), f);
    }
    c.endEditBlock();
    // The selection is set again over the same range and handed back to the box.
    sel.setPosition(from);
    sel.setPosition(to, QTextCursor::KeepAnchor);
    box_->setTextCursor(sel);
}

void FormattingToolbar::ChangeToLowerCase() { changeCase(false); }
void FormattingToolbar::ChangeToUpperCase() { changeCase(true); }

void FormattingToolbar::SelectAlignLeft() {
    try {
        box_->setSelAlignment(richtext::rtfLeft);
    } catch (...) {}
    // Even when setting the alignment fails, the three alignment buttons are updated so that only
    // the chosen one shows pressed; the two alignment tools below do the same.
    setPressed(QStringLiteral("AlignLeft"), true);
    setPressed(QStringLiteral("AlignCenter"), false);
    setPressed(QStringLiteral("AlignRight"), false);
}

void FormattingToolbar::SelectAlignCenter() {
    try {
        box_->setSelAlignment(richtext::rtfCenter);
    } catch (...) {}
    setPressed(QStringLiteral("AlignLeft"), false);
    setPressed(QStringLiteral("AlignCenter"), true);
    setPressed(QStringLiteral("AlignRight"), false);
}

void FormattingToolbar::SelectAlignRight() {
    try {
        box_->setSelAlignment(richtext::rtfRight);
    } catch (...) {}
    setPressed(QStringLiteral("AlignLeft"), false);
    setPressed(QStringLiteral("AlignCenter"), false);
    setPressed(QStringLiteral("AlignRight"), true);
}

void FormattingToolbar::SaveAs() {
    toolAction(QStringLiteral("Save As Error"), [this] {
        FileDialogRequest ask;
        ask.title = QStringLiteral("Save As");
        ask.filter = kFileFilter;
        // The file name suggested is the window title without its first 13 characters.
        ask.fileName = box_->window()->windowTitle().mid(13);
        const std::optional<QString> path = ShowSave(box_->window(), ask);
        if (!path) return;
        // The path is kept in fileName_ before the save runs, so it stays there even if the save
        // then fails.
        fileName_ = *path;
        // The extension chooses the format whatever its letter case, so
        // "X.RTF" keeps its formatting.
        const bool rtf = fileName_.right(4).compare(QLatin1String(".rtf"), Qt::CaseInsensitive) == 0;
        // Any other ending, such as ".txt" or no extension, saves plain text.
        box_->SaveFile(fileName_, rtf ? richtext::rtfRTF : richtext::rtfText);
    });
}

void FormattingToolbar::Open() {
    toolAction(QStringLiteral("Open Error"), [this] {
        FileDialogRequest ask;
        ask.title = QStringLiteral("Open");
        ask.filter = kFileFilter;
        const std::optional<QString> path = ShowOpen(box_->window(), ask);
        if (!path) return;
        // As in SaveAs, the path is stored before the load runs.
        fileName_ = *path;
        // The box reads RTF as RTF and any other file as plain text.
        box_->LoadFile(fileName_);
    });
}

} // namespace editor
