/*
 * Builds the demo spell-check word list. A hunspell .dic file is read as UTF-8, or as Latin-1 when
 * that fails, and each stem is kept along with the forms its suffix flags make under the SFX rules
 * of the matching .aff file. loadDemoDictionary then appends the report words and drops any word
 * already seen, ignoring case. It inserts the rest, each with its modSpellCheck::GetSoundex code,
 * into Dictionary through multi-row INSERT statements on the given connection.
 */
#include "demodictionary.h"

#include <platform/wordcode/modSpellCheck.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace server {

namespace {
// Words of radiology reports that general English lists lack.
const char* const kReportWords[] = {
    "acetabulum",    "adenopathy",     "anechoic",      "aneurysm",        "angiogram",       "anteroposterior",
    "aorta",         "aortic",         "appendicitis",  "arthrogram",      "atelectasis",     "bilateral",
    "biliary",       "bronchiectasis", "calcification", "calcified",       "cardiomegaly",    "carina",
    "cholecystitis", "cholelithiasis", "clavicle",      "consolidation",   "costophrenic",    "cortical",
    "cyst",          "diaphragm",      "echogenic",     "echogenicity",    "effusion",        "emphysema",
    "endometrium",   "femur",          "fibroid",       "fibroids",        "fracture",        "gallbladder",
    "hemidiaphragm", "hepatomegaly",   "hilar",         "hydronephrosis",  "hyperechoic",     "hypoechoic",
    "impression",    "infiltrate",     "infiltrates",   "interstitial",    "intrahepatic",    "kidneys",
    "lateral",       "lobe",           "lumbar",        "lymphadenopathy", "mammogram",       "mediastinum",
    "mediastinal",   "metastasis",     "myoma",         "nephrolithiasis", "nodule",          "nodules",
    "opacity",       "osteophytes",    "pancreas",      "parenchyma",      "pelvicalyceal",   "pericardial",
    "perihilar",     "pleural",        "pneumonia",     "pneumothorax",    "posteroanterior", "prostate",
    "pulmonary",     "radiograph",     "radiologist",   "renal",           "sacroiliac",      "scoliosis",
    "spleen",        "splenomegaly",   "spondylosis",   "sonographic",     "sulcus",          "thoracic",
    "trachea",       "ultrasound",     "ureter",        "urinary",         "uterus",          "vertebra",
    "vertebrae",     "vertebral",
};

// One suffix rule of a hunspell .aff file: strip, add, condition at the word's end.
struct SuffixRule {
    // strip is cut from the stem's end and add appended after it; either is empty where the .aff
    // field is 0.
    QString strip, add;
    // Anchored with $ so it tests only the stem's ending; a '.' condition becomes an empty pattern
    // that matches every stem.
    QRegularExpression condition;
};

// An unreadable file gives an empty string, which callers treat as no words. When the bytes are
// not valid UTF-8 they are decoded again as Latin-1, which accepts every byte.
QString readWordFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QStringDecoder(QStringDecoder::Latin1).decode(bytes);
    return text;
}

// The suffix rules by flag letter ("SFX S y ies [^aeiou]y" ...).
QHash<QChar, QList<SuffixRule>> readSuffixRules(const QString& affPath) {
    // Keyed by the one-letter flag, with each flag's rules in file order. A line with fewer than
    // five fields, such as a header like 'SFX S Y 1', or whose flag field is longer than one
    // character is skipped.
    QHash<QChar, QList<SuffixRule>> rules;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString& line : readWordFile(affPath).split(QLatin1Char('\n'))) {
        const QStringList f = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (f.size() < 5 || f[0] != QLatin1String("SFX") || f[1].size() != 1) continue;
        SuffixRule r;
        r.strip = f[2] == QLatin1String("0") ? QString() : f[2];
        // Continuation flags after '/' are dropped, so derived forms are never expanded a second
        // time.
        r.add = f[3].section(QLatin1Char('/'), 0, 0);
        if (r.add == QLatin1String("0")) r.add.clear();
        // Example: the condition [^aeiou]y becomes [^aeiou]y$, which matches 'city' but not 'day'.
        r.condition = QRegularExpression((f[4] == QLatin1String(".") ? QString() : f[4]) + QLatin1Char('$'));
        // A pattern the regex engine rejects drops only that rule, not the whole load.
        if (r.condition.isValid()) rules[f[1].at(0)] << r;
    }
    return rules;
}

// True only for a non-empty word made entirely of ASCII letters; accented letters, digits and
// hyphens make it false.
bool lettersOnly(const QString& w) {
    for (const QChar c : w) {
        const char16_t u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))) return false;
    }
    return !w.isEmpty();
}
} // namespace

QStringList readHunspellWords(const QString& path) {
    const QString text = readWordFile(path);
    if (text.isEmpty()) return {};
    QString aff = path;
    // The rules file is the .dic path with its ending changed to .aff. When no such file can be
    // read, readSuffixRules returns no rules and only the stems are kept.
    aff.replace(QRegularExpression(QStringLiteral("\\.dic$")), QStringLiteral(".aff"));
    const QHash<QChar, QList<SuffixRule>> rules = readSuffixRules(aff);
    QStringList words;
    // Apostrophes go before the letter test, so "aren't" is kept as "arent"; a word with any other
    // non-letter is dropped.
    auto keep = [&words](QString w) {
        w.remove(QLatin1Char('\''));
        if (lettersOnly(w)) words << w;
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The first line is the word count.
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Example: 'city/MS' gives stem 'city' and flags 'MS'. A line without '/' has empty flags
        // and yields only its stem.
        const QString stem = line.section(QLatin1Char('/'), 0, 0);
        keep(stem);
        const QString flags = line.section(QLatin1Char('/'), 1, 1);
        // Each flag's rules are applied to the bare stem, never to a form another flag made, and a
        // flag with no rules adds nothing. Example: rule strip y, add ies, condition [^aeiou]y
        // turns 'city' into 'cities'.
        for (const QChar flag : flags)
            for (const SuffixRule& r : rules.value(flag))
                if (r.condition.match(stem).hasMatch() && stem.endsWith(r.strip))
                    keep(stem.left(stem.size() - r.strip.size()) + r.add);
    }
    // The list may hold repeats; loadDemoDictionary removes them.
    return words;
}

int loadDemoDictionary(db::Connection& c, const QString& hunspellFile) {
    QStringList words = readHunspellWords(hunspellFile);
    // Report words come last, so a word already in the English list keeps that list's spelling and
    // is not inserted twice.
    for (const char* w : kReportWords) words << QString::fromLatin1(w);
    QSet<QString> seen;
    int added = 0;
    QString sql;
    db::Params params;
    auto flush = [&] {
        if (params.isEmpty()) return;
        c.execute(QStringLiteral("INSERT INTO Dictionary (Word, Soundex) VALUES ") + sql, params);
        // sql holds only the VALUES tuples, so clearing it together with params starts the next
        // statement afresh.
        sql.clear();
        params.clear();
    };
    for (const QString& w : words) {
        // The uppercase key makes 'Aorta' and 'aorta' one entry; the first spelling met is the one
        // inserted.
        const QString key = w.toUpper();
        if (seen.contains(key)) continue;
        seen.insert(key);
        sql += params.isEmpty() ? QStringLiteral("(?, ?)") : QStringLiteral(", (?, ?)");
        params << w << modSpellCheck::GetSoundex(w);
        ++added;
        // Each word adds two parameters, so a batch reaches 400 parameters at exactly 200 rows.
        // The last flush sends the remainder and does nothing when none is pending.
        if (params.size() >= 400) flush();
    }
    flush();
    return added;
}

} // namespace server
