#include "RowSpool.h"

#include "ReportTemplate.h"

#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>

namespace report {

RowSpool::RowSpool() = default;
RowSpool::~RowSpool() = default;

int RowSpool::indexOf(const QString& field) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void RowSpool::append(const QVariantList& row) {
    pending_.append(row);
    ++count_;
    if (pending_.size() == kBlockRows) flushBlock();
}

void RowSpool::finish() {
    if (finished_) return;
    if (!pending_.isEmpty()) flushBlock();
    offsets_.push_back(written_);
    if (file_ && !file_->flush()) throw Error(QStringLiteral("Cannot write the report's rows to a temporary file."));
    finished_ = true;
}

void RowSpool::flushBlock() {
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        for (const QVariantList& r : pending_) out << r;
    }
    pending_.clear();
    offsets_.push_back(written_);
    store(bytes);
}

void RowSpool::store(const QByteArray& bytes) {
    if (!file_ && memory_.size() + bytes.size() > kMemoryBytes) {
        file_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("vizivedur-rows-XXXXXX")));
        if (!file_->open() || file_->write(memory_) != memory_.size())
            throw Error(QStringLiteral("Cannot write the report's rows to a temporary file."));
        memory_ = QByteArray();
    }
    if (file_) {
        if (file_->write(bytes) != bytes.size())
            throw Error(QStringLiteral("Cannot write the report's rows to a temporary file."));
    } else {
        memory_.append(bytes);
    }
    written_ += bytes.size();
}

const QList<QVariantList>& RowSpool::block(int index) {
    Cached* oldest = &cache_[0];
    for (Cached& c : cache_) {
        if (c.index == index) {
            c.used = ++tick_;
            return c.rows;
        }
        if (c.used < oldest->used) oldest = &c;
    }
    const qint64 from = offsets_[index], size = offsets_[index + 1] - from;
    QByteArray bytes;
    if (file_) {
        if (!file_->seek(from) || (bytes = file_->read(size)).size() != size)
            throw Error(QStringLiteral("Cannot read the report's rows back from their temporary file."));
    } else {
        bytes = QByteArray::fromRawData(memory_.constData() + from, size);
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    oldest->rows.clear();
    const int rows = qMin(kBlockRows, count_ - index * kBlockRows);
    for (int i = 0; i < rows; ++i) {
        QVariantList r;
        in >> r;
        oldest->rows.append(r);
    }
    oldest->index = index;
    oldest->used = ++tick_;
    return oldest->rows;
}

const QVariantList& RowSpool::row(int row) {
    if (!finished_) finish();
    return block(row / kBlockRows)[row % kBlockRows];
}

QVariant RowSpool::value(int r, int column) { return row(r).value(column); }

} // namespace report
