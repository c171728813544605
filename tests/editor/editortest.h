#pragma once
// Helpers of the editing-tool tests: a fresh database with the demo and a
// logged-in radiologist in the X-ray section, a small dictionary, and the
// fixture folder.
#include "support/testdb.h"

#include <db/db.h>
#include <editor/EditorQueries.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QTest>

namespace et {

inline void fresh() {
    tst::TestDb::fresh();
    tst::TestDb::loadDemo();
    tst::TestDb::loginAs(QStringLiteral("RAD01"), QStringLiteral("rad01"));
    Session& s = session();
    s.CurrentRevenueID = s.CurrentRevenueIDCopy = QStringLiteral("XR");
    s.CurrentDeptForm = QStringLiteral("XRAY");
    s.CurrentGtype = QStringLiteral("2");
    s.CurrentSectionName = QStringLiteral("X-RAY");
}

// A dictionary of the given words (stored as written).
inline void dictionary(const QStringList& words) { editor::RecreateDictionary(words); }

inline QString fixture(const QString& name) {
    return qEnvironmentVariable("VIZIVEDUR_SOURCE") + QStringLiteral("/tests/fixtures/editor/") + name;
}

inline int count(const QString& sql, const db::Params& params = {}) { return db::open(sql, params).value(0).toInt(); }

} // namespace et
