#pragma once
// The rows of a report, written once in the order they were read and read
// back by index. Rows are kept in blocks of serialised values: in memory
// while they are few, in a temporary file once they grow, so a report of any
// length holds only a few decoded blocks and one offset a block.
//
// Threading: one thread at a time.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QTemporaryFile;

namespace report {

class RowSpool {
public:
    RowSpool();
    ~RowSpool();
    RowSpool(const RowSpool&) = delete;
    RowSpool& operator=(const RowSpool&) = delete;

    QStringList fields;
    int indexOf(const QString& field) const; // case-insensitive; -1 when absent

    // Writing: rows in order, then finish() once before the first read.
    void append(const QVariantList& row);
    void finish();

    int size() const { return count_; }
    // One value of a row (a null value for a column the row lacks).
    QVariant value(int row, int column);
    const QVariantList& row(int row);
    // Whether the rows went to a temporary file (tests, benchmarks).
    bool onDisk() const { return file_ != nullptr; }

private:
    void flushBlock();
    void store(const QByteArray& bytes);
    const QList<QVariantList>& block(int index);

    static constexpr int kBlockRows = 64;
    static constexpr qint64 kMemoryBytes = 1 << 20; // kept in memory up to this size

    int count_ = 0;
    bool finished_ = false;
    QList<QVariantList> pending_; // rows of the block being written
    QByteArray memory_; // the blocks while they fit in memory
    std::unique_ptr<QTemporaryFile> file_;
    qint64 written_ = 0;
    std::vector<qint64> offsets_; // each block's start, then the end of the last

    struct Cached {
        int index = -1;
        QList<QVariantList> rows;
        quint64 used = 0;
    };
    Cached cache_[4];
    quint64 tick_ = 0;
};

} // namespace report
