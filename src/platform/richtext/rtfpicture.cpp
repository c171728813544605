/*
 * Turns picture data into image resources of a QTextDocument and the QTextImageFormat that shows
 * them. addPicture decodes PNG and JPEG through Qt, device-independent bitmaps by prefixing a BMP
 * file header, and device-dependent bitmaps row by row. Metafiles, other kinds and data that fails
 * to decode become a transparent placeholder. It then works out a display size in twips and stores
 * the image under a fresh "rtfpict:N" name, counted on a document property. addPictureFile sniffs
 * a file's bytes and routes it through addPicture or addImage, and pictureSizeTwips and
 * pictureImage read a format back.
 */
#include "rtfpicture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace richtext {
namespace {

// 1440 twips per inch times 60 gives 86400; clampTwips caps every display size here.
constexpr int kMaxTwips = 1440 * 60; // no picture is shown larger than 60 inches
constexpr int kMaxPlaceholderPixels = 1200; // placeholders are drawn at most this large

// Reads past the end give 0 instead of touching memory outside the array, so a short buffer yields
// zero fields, which callers reject as an unknown header or treat as absent.
quint32 le32(const QByteArray& b, int at) {
    return at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0;
}
quint16 le16(const QByteArray& b, int at) {
    return at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0;
}

// A device-independent bitmap without its file header, as \dibitmap carries
// it: give it the 14-byte "BM" header so that the BMP reader takes it.
QImage decodeDib(const QByteArray& dib) {
    if (dib.startsWith("BM")) return QImage::fromData(dib, "BMP");
    // Fewer than 12 bytes cannot hold even the smallest header read below, whose bit count sits at
    // offset 10.
    if (dib.size() < 12) return {};
    const quint32 headerSize = le32(dib, 0);
    int bits = 0;
    quint32 colours = 0, compression = 0;
    int paletteEntry = 4;
    // A 12-byte core header keeps its bit count at offset 10 and uses 3-byte palette entries.
    // Headers of 40 or more bytes that fit in the data keep bit count, compression and
    // colours-used at offsets 14, 16 and 32, with 4-byte entries.
    if (headerSize == 12) {
        bits = le16(dib, 10);
        paletteEntry = 3;
    } else if (headerSize >= 40 && int(headerSize) <= dib.size()) {
        bits = le16(dib, 14);
        compression = le32(dib, 16);
        colours = le32(dib, 32);
    } else {
        return {};
    }
    // A colour count of 0 at 8 bits or fewer means a full palette, e.g. 4 bits gives 16 entries;
    // counts are capped at 256.
    if (colours == 0 && bits > 0 && bits <= 8) colours = 1u << bits;
    if (colours > 256) colours = 256;
    // Pixel data offset in the built file: file header, info header, palette. Example: a 40-byte
    // header at 8 bits with no count gives 14 + 40 + 256 * 4 = 1078.
    quint32 offset = 14 + headerSize + colours * quint32(paletteEntry);
    // Only a 40-byte header is followed by separate colour masks: three 4-byte masks for
    // compression 3, four for compression 6.
    if (headerSize == 40 && (compression == 3 || compression == 6)) offset += compression == 3 ? 12 : 16;
    QByteArray file("BM");
    char word[4];
    // The file header is "BM", the total file size, 4 zero bytes, then the pixel offset.
    qToLittleEndian<quint32>(quint32(14 + dib.size()), word);
    file.append(word, 4);
    file.append(4, '\0');
    qToLittleEndian<quint32>(offset, word);
    file.append(word, 4);
    file.append(dib);
    return QImage::fromData(file, "BMP");
}

// A device-dependent bitmap (\wbitmap): rows of widthBytes, top row first.
QImage decodeDdb(const PictureSource& p) {
    const int bitsPixel = p.bitsPixel;
    int widthBytes = p.widthBytes;
    const int w = p.picw, h = p.pich;
    // Sizes outside 1..20000 pixels are refused, and addPicture then shows a placeholder.
    if (w <= 0 || h <= 0 || w > 20000 || h > 20000) return {};
    // A missing row length is rounded up to whole 16-bit words, e.g. 10 pixels at 1 bit gives (10
    // + 15) / 16 * 2 = 2 bytes.
    if (widthBytes <= 0) widthBytes = ((w * bitsPixel + 15) / 16) * 2;
    // Every row must be present; the 64-bit product avoids overflow on large sizes.
    if (qint64(widthBytes) * h > p.data.size()) return {};
    QImage img;
    // 1-bit rows are copied as they stand, 0 black and 1 white, trimmed to the image's own line
    // length.
    if (bitsPixel == 1) {
        img = QImage(w, h, QImage::Format_Mono);
        img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < h; ++y)
            memcpy(img.scanLine(y), p.data.constData() + y * widthBytes,
                   size_t(std::min(widthBytes, int(img.bytesPerLine()))));
    } else if (bitsPixel == 24 || bitsPixel == 32) {
        img = QImage(w, h, QImage::Format_RGB32);
        const int step = bitsPixel / 8;
        for (int y = 0; y < h; ++y) {
            const uchar* src = reinterpret_cast<const uchar*>(p.data.constData()) + y * widthBytes;
            QRgb* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w && (x + 1) * step <= widthBytes; ++x)
                dst[x] = qRgb(src[x * step + 2], src[x * step + 1], src[x * step]);
        }
    }
    return img;
}

// Twips become pixels at 15 per pixel, e.g. 720 twips gives 48 pixels, clamped to 1..1200. A light
// grey one-pixel frame is drawn only when there is room inside it.
QImage placeholder(int wTwips, int hTwips) {
    const int w = std::clamp(int(std::lround(wTwips / kTwipsPerPixel)), 1, kMaxPlaceholderPixels);
    const int h = std::clamp(int(std::lround(hTwips / kTwipsPerPixel)), 1, kMaxPlaceholderPixels);
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    if (w > 2 && h > 2) {
        QPainter p(&img);
        p.setPen(QPen(QColor(192, 192, 192), 1));
        p.drawRect(0, 0, w - 1, h - 1);
    }
    return img;
}

bool isMetafile(const QString& kind) { return kind == u"wmf" || kind == u"emf" || kind == u"pict" || kind == u"pmm"; }

// The counter lives on the document, so names stay unique across calls; a missing property reads
// as 0, making the first name "rtfpict:1".
QString newName(QTextDocument* doc) {
    const int n = doc->property("richtextPictures").toInt() + 1;
    doc->setProperty("richtextPictures", n);
    return QStringLiteral("rtfpict:%1").arg(n);
}

// NaN and infinities give 0; other values are rounded and kept within 0..kMaxTwips.
int clampTwips(double t) {
    if (!std::isfinite(t)) return 0;
    return int(std::clamp(std::lround(t), 0L, long(kMaxTwips)));
}

// The format's size is in layout pixels taken from the twips, not from the image, so the image is
// drawn scaled to the display size.
QTextImageFormat makeFormat(QTextDocument* doc, const QImage& img, int wTwips, int hTwips) {
    const QString name = newName(doc);
    doc->addResource(QTextDocument::ImageResource, QUrl(name), img);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(wTwips / kTwipsPerPixel);
    f.setHeight(hTwips / kTwipsPerPixel);
    return f;
}

} // namespace

QTextImageFormat addPicture(QTextDocument* doc, const PictureSource& p) {
    QImage img;
    const bool meta = isMetafile(p.kind);
    if (p.kind == u"png" || p.kind == u"jpeg") img = QImage::fromData(p.data);
    else if (p.kind == u"dib") img = decodeDib(p.data);
    else if (p.kind == u"ddb") img = decodeDdb(p);

    // Display size: the goal size when given, else the natural size.
    double w = 0, h = 0;
    // Goal size wins. Metafile extents are hundredths of a millimetre, so 2540 becomes 1440 twips.
    // Bitmap extents are pixels at 15 twips each, and failing both the decoded image's size is
    // used.
    if (p.goalw > 0) w = p.goalw;
    else if (meta) w = p.picw * 1440.0 / 2540.0;
    else if (p.picw > 0) w = p.picw * kTwipsPerPixel;
    else if (!img.isNull()) w = img.width() * kTwipsPerPixel;
    if (p.goalh > 0) h = p.goalh;
    else if (meta) h = p.pich * 1440.0 / 2540.0;
    else if (p.pich > 0) h = p.pich * kTwipsPerPixel;
    else if (!img.isNull()) h = img.height() * kTwipsPerPixel;
    // Scales are percentages, e.g. 50 halves the size.
    if (p.scalex > 0) w = w * p.scalex / 100.0;
    if (p.scaley > 0) h = h * p.scaley / 100.0;
    int wt = clampTwips(w), ht = clampTwips(h);
    // A size that is still 0 falls back to 720 twips on that axis.
    if (wt <= 0) wt = 720;
    if (ht <= 0) ht = 720;

    // Decided before the placeholder replaces a null image: metafiles always keep their bytes, PNG
    // and JPEG only when they decoded, and bitmaps never.
    const bool keepData = meta || ((p.kind == u"png" || p.kind == u"jpeg") && !img.isNull());
    if (img.isNull()) img = placeholder(wt, ht);
    QTextImageFormat f = makeFormat(doc, img, wt, ht);
    if (keepData) {
        f.setProperty(prop::PictKind, p.kind);
        f.setProperty(prop::PictData, p.data);
        // Extents and map mode are kept only for metafiles.
        if (meta) {
            f.setProperty(prop::PictExtX, p.picw);
            f.setProperty(prop::PictExtY, p.pich);
            f.setProperty(prop::PictMapMode, p.mapMode);
        }
    }
    return f;
}

// A null image gives a format without a name and adds no resource; otherwise the size is the
// image's pixels at 15 twips each.
QTextImageFormat addImage(QTextDocument* doc, const QImage& image) {
    if (image.isNull()) return {};
    return makeFormat(doc, image, clampTwips(image.width() * kTwipsPerPixel),
                      clampTwips(image.height() * kTwipsPerPixel));
}

QTextImageFormat addPictureFile(QTextDocument* doc, const QString& path, QString* error) {
    QFile f(path);
    // On an open failure the file's error text is reported and an unnamed format returned.
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return {};
    }
    const QByteArray data = f.readAll();
    const QString ext = QFileInfo(path).suffix().toLower();

    // Placeable Windows metafile: 22-byte header with the picture's frame.
    if (le32(data, 0) == 0x9AC6CDD7u && data.size() > 22) {
        const int inch = le16(data, 14) ? le16(data, 14) : 1440;
        const int wT = std::abs(qint16(le16(data, 10)) - qint16(le16(data, 6))) * 1440 / inch;
        const int hT = std::abs(qint16(le16(data, 12)) - qint16(le16(data, 8))) * 1440 / inch;
        PictureSource p;
        p.kind = QStringLiteral("wmf");
        p.data = data.mid(22);
        p.goalw = wT;
        p.goalh = hT;
        p.picw = wT * 2540 / 1440;
        p.pich = hT * 2540 / 1440;
        return addPicture(doc, p);
    }
    // Enhanced metafile: its frame in hundredths of a millimetre.
    if (le32(data, 0) == 1 && data.size() > 88 && le32(data, 40) == 0x464D4520u) {
        PictureSource p;
        p.kind = QStringLiteral("emf");
        p.data = data;
        p.picw = int(le32(data, 32)) - int(le32(data, 24));
        p.pich = int(le32(data, 36)) - int(le32(data, 28));
        return addPicture(doc, p);
    }
    if (ext == u"wmf") { // a metafile without the placeable header
        PictureSource p;
        p.kind = QStringLiteral("wmf");
        p.data = data;
        return addPicture(doc, p);
    }

    // Other files are recognised by content. PNG and JPEG go through addPicture so their bytes are
    // kept, and every other format keeps only the decoded image.
    QBuffer buf;
    buf.setData(data);
    QImageReader reader(&buf);
    const QByteArray fmt = reader.format();
    QImage img = reader.read();
    if (img.isNull()) {
        if (error) *error = reader.errorString();
        return {};
    }
    if (fmt == "png" || fmt == "jpeg" || fmt == "jpg") {
        PictureSource p;
        p.kind = fmt == "png" ? QStringLiteral("png") : QStringLiteral("jpeg");
        p.data = data;
        p.picw = img.width();
        p.pich = img.height();
        return addPicture(doc, p);
    }
    return addImage(doc, img);
}

// A width or height that is unset or 0 on the format falls back to the resource image's pixels;
// pixels are then turned into twips at 15 each.
QSize pictureSizeTwips(const QTextImageFormat& f, const QTextDocument* doc) {
    double w = f.width(), h = f.height();
    if (w <= 0 || h <= 0) {
        const QImage img = pictureImage(f, doc);
        if (w <= 0) w = img.width();
        if (h <= 0) h = img.height();
    }
    return {int(std::lround(w * kTwipsPerPixel)), int(std::lround(h * kTwipsPerPixel))};
}

// The resource may be stored as a QImage or a QPixmap; with neither, a null image is returned.
QImage pictureImage(const QTextImageFormat& f, const QTextDocument* doc) {
    const QVariant v = doc->resource(QTextDocument::ImageResource, QUrl(f.name()));
    if (v.canConvert<QImage>()) return v.value<QImage>();
    if (v.canConvert<QPixmap>()) return v.value<QPixmap>().toImage();
    return {};
}

} // namespace richtext
