#!/usr/bin/env python3
"""Fails when a window header (src/**/frm*.h) declares a control, or a
function that takes one (other than a parent widget), in a public section. A window's controls are private; its header's public part is the
contract other windows and code call, and tests find controls by objectName.

A control member is a pointer (or an array of pointers) to a Qt widget class
or to one of this project's classes derived from one."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Headers exempt for now, with the reason. Remove an entry once its window
# keeps its controls private.
EXEMPT = {
}

QT_WIDGETS = {
    "QWidget", "QFrame", "QLabel", "QLineEdit", "QPushButton", "QToolButton", "QRadioButton", "QCheckBox",
    "QComboBox", "QGroupBox", "QTabWidget", "QTabBar", "QDateTimeEdit", "QDateEdit", "QTimeEdit",
    "QPlainTextEdit", "QTextEdit", "QTextBrowser", "QTreeWidget", "QTableWidget", "QListWidget", "QTreeView",
    "QTableView", "QListView", "QHeaderView", "QStatusBar", "QScrollArea", "QAbstractScrollArea", "QSpinBox",
    "QDoubleSpinBox", "QAbstractSpinBox", "QProgressBar", "QSplitter", "QStackedWidget", "QMenuBar", "QMenu",
    "QToolBar", "QAbstractButton", "QDialog", "QSlider", "QScrollBar", "QCalendarWidget", "QLCDNumber",
    "QDialogButtonBox", "QMainWindow", "QDockWidget", "QMdiArea", "QGraphicsView", "QAbstractItemView",
}

CLASS_RE = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]+)\{")


def widget_classes(sources):
    """Qt's widget classes plus every class of ours derived from one."""
    known = set(QT_WIDGETS)
    bases = []
    for text in sources:
        for m in CLASS_RE.finditer(text):
            names = re.findall(r"(?:public|protected|private)?\s*([\w:]+)(?:<[^>]*>)?", m.group(2))
            bases.append((m.group(1), [n.split("::")[-1] for n in names if n]))
    changed = True
    while changed:
        changed = False
        for name, bs in bases:
            if name not in known and any(b in known for b in bs):
                known.add(name)
                changed = True
    return known


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def public_controls(text, widgets):
    """(line, declaration) of control members in public sections of the
    header's window classes (classes derived from a widget)."""
    found = []
    # Walk the text keeping a stack of (kind, access) for each open brace.
    stack = []
    i = 0
    stmt_start = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == "{":
            head = text[stmt_start:i]
            m = re.search(r"\b(class|struct|union|enum|namespace)\b[^;{}()]*$", head)
            if not m and stack and stack[-1][0] in ("class", "struct") and "(" not in head:
                # A member's brace initializer: part of the declaration.
                depth = 0
                while i < n:
                    depth += {"{": 1, "}": -1}.get(text[i], 0)
                    if depth == 0:
                        break
                    i += 1
                i += 1
                continue
            kind = m.group(1) if m else "block"
            if kind == "enum":
                kind = "block"
            access = "private" if kind == "class" else "public"
            # Only a class derived from a widget is a window; a plain struct
            # of a header (a builder's result) is not.
            window = False
            if kind in ("class", "struct"):
                cm = CLASS_RE.search(head + "{")
                if cm:
                    bases = re.findall(r"([\w:]+)(?:<[^>]*>)?", cm.group(2))
                    window = any(b.split("::")[-1] in widgets for b in bases)
            stack.append([kind, access, window])
            stmt_start = i + 1
        elif c == "}":
            if stack:
                stack.pop()
            stmt_start = i + 1
        elif c == ";":
            stmt = text[stmt_start:i]
            if stack and stack[-1][0] in ("class", "struct") and stack[-1][1] == "public" and stack[-1][2]:
                decl = " ".join(stmt.split())
                if "(" in decl and not decl.startswith(("using", "friend", "typedef")):
                    # A function that takes a control: its callers reach the
                    # window's controls through it.
                    params = decl[decl.index("(") + 1 : decl.rfind(")")]
                    for p in params.split(","):
                        pm = re.match(r"\s*(?:const\s+)?([\w:]+)\s*\*", p)
                        name = pm.group(1).split("::")[-1] if pm else ""
                        # A parent or owner window, or another window, is no control.
                        if name in widgets and not name.startswith("frm") and not re.search(r"\b(parent|owner)\b", p):
                            start = stmt_start + len(stmt) - len(stmt.lstrip())
                            found.append((text.count("\n", 0, start) + 1, decl))
                            break
                elif not decl.startswith(("using", "friend", "typedef", "static constexpr")):
                    m = re.match(r"(?:static\s+|inline\s+|mutable\s+)*(?:std::array<\s*)?([\w:]+)\s*\*", decl)
                    if m and m.group(1).split("::")[-1] in widgets:
                        start = stmt_start + len(stmt) - len(stmt.lstrip())
                        found.append((text.count("\n", 0, start) + 1, decl))
            stmt_start = i + 1
        elif c == ":" and stack and stack[-1][0] in ("class", "struct"):
            # The last word: a label right after Q_OBJECT shares its statement.
            words = text[stmt_start:i].split()
            label = words[-1] if words else ""
            if label in ("public", "private", "protected") and text[i + 1 : i + 2] != ":":
                stack[-1][1] = label
                stmt_start = i + 1
        i += 1
    return found


def main():
    src = ROOT / "src"
    headers = sorted(src.rglob("*.h"))
    texts = {h: strip_comments(h.read_text(encoding="utf-8", errors="replace")) for h in headers}
    widgets = widget_classes(texts.values())
    failures = 0
    for h in headers:
        if not h.name.startswith("frm"):
            continue
        rel = h.relative_to(ROOT).as_posix()
        if rel in EXEMPT:
            continue
        for line, decl in public_controls(texts[h], widgets):
            print(f"{rel}:{line}: public control in a window header: {decl}")
            failures += 1
    if failures:
        print(f"{failures} public control(s) in window headers: make them private; tests find controls by objectName")
        return 1
    print("window headers: no public controls")
    return 0


if __name__ == "__main__":
    sys.exit(main())
