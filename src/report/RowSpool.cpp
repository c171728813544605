/*
 * Holds report rows appended one at a time, gathering them into blocks of kBlockRows rows. Each
 * block is encoded with tagged values and kept in memory until the total would pass kMemoryBytes;
 * from then on all bytes live in a temporary file. offsets_ records where each block starts, and
 * finish adds the end offset, so block i spans offsets_[i] to offsets_[i + 1]. Reading a row
 * finishes the spool first, then decodes its block into one cache_ slot, replacing the least
 * recently used one by a tick counter.
 */
#include "RowSpool.h"

#include "ReportTemplate.h"

#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>
#include <cstring>

namespace report {

namespace {

// The spool's encoding of a value: a tag, then the value's bytes as they lie
// in memory. The types rows are made of are written directly; any other
// goes through QDataStream. A null keeps its type.
enum Tag : char {
    // Each tag is written as one char whose value is the enumerator's position; putValue and
    // Reader rely on the same order.
    Invalid,
    Null,
    Text,
    NullText,
    Int,
    LongLong,
    UInt,
    ULongLong,
    Double,
    Bool,
    Bytes,
    Day,
    Moment,
    Other
};

// Copies the value's bytes in native layout.
template <typename T> void put(QByteArray& out, T v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
template <typename T> void put(QByteArray& out, Tag tag, T v) {
    out.append(tag);
    put<T>(out, v);
}

// Examples: an invalid variant is one byte, and a null int is Null plus its type id, so it reads
// back as a null int rather than an invalid variant.
void putValue(QByteArray& out, const QVariant& v) {
    const int type = v.typeId();
    if (!v.isValid()) {
        out.append(Invalid);
        return;
    }
    if (v.isNull()) {
        out.append(Null);
        put<qint32>(out, type);
        return;
    }
    switch (type) {
    case QMetaType::QString: {
        const QString& t = *static_cast<const QString*>(v.constData());
        // A null string and an empty string are kept apart: NullText has no length, while "" is
        // Text with length 0.
        if (t.isNull()) {
            out.append(NullText);
            return;
        }
        out.append(Text);
        // The length counts UTF-16 code units, followed by 2 bytes per unit.
        put<qint32>(out, qint32(t.size()));
        out.append(reinterpret_cast<const char*>(t.constData()), t.size() * qsizetype(sizeof(QChar)));
        return;
    }
    case QMetaType::Int: return put<qint32>(out, Int, v.toInt());
    case QMetaType::LongLong: return put<qint64>(out, LongLong, v.toLongLong());
    case QMetaType::UInt: return put<quint32>(out, UInt, v.toUInt());
    case QMetaType::ULongLong: return put<quint64>(out, ULongLong, v.toULongLong());
    case QMetaType::Double: return put<double>(out, Double, v.toDouble());
    case QMetaType::Bool: return put<char>(out, Bool, v.toBool() ? 1 : 0);
    case QMetaType::QByteArray: {
        const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
        out.append(Bytes);
        put<qint32>(out, qint32(b.size()));
        out.append(b);
        return;
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        // An invalid date falls through to the QDataStream encoding.
        if (!d.isValid()) break;
        out.append(Day);
        put<qint64>(out, d.toJulianDay());
        return;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Only local and UTC date-times are packed as day, milliseconds and a UTC flag; other time
        // specs go through QDataStream so their zone information is kept.
        if (!dt.isValid() || (dt.timeSpec() != Qt::LocalTime && dt.timeSpec() != Qt::UTC)) break;
        out.append(Moment);
        put<qint64>(out, dt.date().toJulianDay());
        put<qint32>(out, dt.time().msecsSinceStartOfDay());
        put<char>(out, dt.timeSpec() == Qt::UTC ? 1 : 0);
        return;
    }
    default: break;
    }
    QByteArray other;
    {
        QDataStream s(&other, QIODevice::WriteOnly);
        // The same stream version is set when reading back.
        s.setVersion(QDataStream::Qt_6_0);
        s << v;
    }
    out.append(Other);
    put<qint32>(out, qint32(other.size()));
    out.append(other);
}

// Reads the values back from a block's bytes; throws on bytes that end early.
class Reader {
public:
    // The pointers must stay valid for the reader's lifetime; block keeps the bytes alive while it
    // decodes.
    Reader(const char* at, const char* end) : at_(at), end_(end) {}
    QVariantList row() {
        // Each row starts with its value count.
        const qint32 n = get<qint32>();
        QVariantList r;
        r.reserve(n);
        for (qint32 i = 0; i < n; ++i) r.append(value());
        return r;
    }

private:
    template <typename T> T get() {
        T v;
        std::memcpy(&v, take(sizeof v), sizeof v);
        return v;
    }
    // Throws on a negative length or on one reaching past the end, so a short or corrupt block
    // fails rather than reading beyond it.
    const char* take(qint64 n) {
        if (n < 0 || end_ - at_ < n) throw Error(QStringLiteral("The report's rows cannot be read back."));
        const char* p = at_;
        at_ += n;
        return p;
    }
    QVariant value() {
        switch (get<char>()) {
        case Invalid: return QVariant();
        case Null: return QVariant(QMetaType(get<qint32>()));
        case NullText: return QVariant(QString());
        case Text: {
            const qint32 n = get<qint32>();
            // The byte count is computed in 64 bits before being checked.
            return QString(reinterpret_cast<const QChar*>(take(qint64(n) * qint64(sizeof(QChar)))), n);
        }
        case Int: return get<qint32>();
        case LongLong: return get<qint64>();
        case UInt: return get<quint32>();
        case ULongLong: return get<quint64>();
        case Double: return get<double>();
        case Bool: return get<char>() != 0;
        case Bytes: {
            const qint32 n = get<qint32>();
            return QByteArray(take(n), n);
        }
        case Day: return QDate::fromJulianDay(get<qint64>());
        case Moment: {
            const QDate d = QDate::fromJulianDay(get<qint64>());
            const QTime t = QTime::fromMSecsSinceStartOfDay(get<qint32>());
            return QDateTime(d, t, get<char>() ? Qt::UTC : Qt::LocalTime);
        }
        case Other: {
            const qint32 n = get<qint32>();
            // Reads in place without copying; take has already checked the length.
            QDataStream s(QByteArray::fromRawData(take(n), n));
            s.setVersion(QDataStream::Qt_6_0);
            QVariant v;
            s >> v;
            return v;
        }
        // An unknown tag means the bytes are not in the spool encoding.
        default: throw Error(QStringLiteral("The report's rows cannot be read back."));
        }
    }
    const char* at_;
    const char* end_;
};

} // namespace

RowSpool::RowSpool() = default;
RowSpool::~RowSpool() = default;

// Case-insensitive; returns -1 when no field matches.
int RowSpool::indexOf(const QString& field) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void RowSpool::append(const QVariantList& row) {
    pending_.append(row);
    ++count_;
    // A full block is encoded and stored at once, so at most kBlockRows rows wait in pending_.
    if (pending_.size() == kBlockRows) flushBlock();
}

void RowSpool::finish() {
    // Repeated calls do nothing; the end offset is pushed only once.
    if (finished_) return;
    if (!pending_.isEmpty()) flushBlock();
    // Adds the end offset the last block's size is taken from.
    offsets_.push_back(written_);
    if (file_ && !file_->flush()) throw Error(QStringLiteral("Cannot write the report's rows to a temporary file."));
    finished_ = true;
}

void RowSpool::flushBlock() {
    QByteArray bytes;
    for (const QVariantList& r : pending_) {
        put<qint32>(bytes, qint32(r.size()));
        for (const QVariant& v : r) putValue(bytes, v);
    }
    pending_.clear();
    // Pushed before store, so the offset is where this block begins.
    offsets_.push_back(written_);
    store(bytes);
}

void RowSpool::store(const QByteArray& bytes) {
    // Once the next block would pass the limit, everything held so far moves to the file first, so
    // earlier offsets stay valid as file positions.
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

// On a hit the slot's tick is refreshed. On a miss the slot with the smallest tick, starting from
// slot 0, is decoded over. The returned list stays valid until a later miss reuses that slot.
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
        // Points into memory_ without copying; memory_ does not change after finish.
        bytes = QByteArray::fromRawData(memory_.constData() + from, size);
    }
    Reader in(bytes.constData(), bytes.constData() + bytes.size());
    oldest->rows.clear();
    // Only the last block can be short: with blocks of 1000 rows and 2500 rows in all, block 2
    // decodes 500.
    const int rows = qMin(kBlockRows, count_ - index * kBlockRows);
    for (int i = 0; i < rows; ++i) oldest->rows.append(in.row());
    oldest->index = index;
    oldest->used = ++tick_;
    return oldest->rows;
}

const QVariantList& RowSpool::row(int row) {
    // The first read closes the spool, so any rows still pending are stored.
    if (!finished_) finish();
    return block(row / kBlockRows)[row % kBlockRows];
}

// A column past the row's end gives an invalid QVariant.
QVariant RowSpool::value(int r, int column) { return row(r).value(column); }

} // namespace report
