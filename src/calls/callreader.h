#pragma once
// What the typed arguments' conversions share: the check of a call's number
// of values, and reading its values in order.
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace calls {

// Throws db::Error "<procedure> expects N values, got M." unless the call
// has one of `counts` values.
void expect(const QStringList& a, std::initializer_list<int> counts, const char* procedure);

// Reads the values of a call in order.
class Reader {
public:
    explicit Reader(const QStringList& a) : a_(a) {}
    QString next() { return a_.value(i_++); }
    // The next values into the fields, in order.
    void read(std::initializer_list<QString*> fields) {
        for (QString* v : fields) *v = next();
    }
    // Passes over places no one reads.
    void skip(int n) { i_ += n; }

private:
    const QStringList& a_;
    int i_ = 0;
};

} // namespace calls
