#pragma once
// Pictures inside rich text. A picture is an image resource of the document
// plus an image format that carries its display size and, where the picture
// came from RTF, the original bytes, so that the writer gives it back as it
// was read. Metafiles are not drawn: they show as a placeholder of their size
// and keep their data.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTextFormat>
#include <cmath>
#include <QTextImageFormat>

class QTextDocument;

namespace richtext {

// Format properties of our own on images, lists and tables.
namespace prop {
enum : int {
    PictKind = QTextFormat::UserProperty + 0x5210, // "png", "jpeg", "wmf", "emf", "pict", "dib"
    PictData, // QByteArray: the picture's bytes as RTF carried them
    PictExtX, // \picw / \pich of a metafile (hundredths of a millimetre)
    PictExtY,
    PictMapMode, // N of \wmetafileN
    BulletHang, // twips: first-line offset (\fi) of a list paragraph
    TableLeft, // twips: \trleft of a table (may be negative)
    TableGap, // twips: \trgaph of a table
};
}

// What a \pict group (or a picture file) holds.
struct PictureSource {
    QString kind; // as in prop::PictKind; "ddb" for \wbitmap
    QByteArray data;
    int picw = 0, pich = 0; // pixels (bitmaps) or 0.01 mm (metafiles)
    int goalw = 0, goalh = 0; // twips
    int scalex = 100, scaley = 100; // percent
    int mapMode = 8;
    int bitsPixel = 0, widthBytes = 0; // \wbitmap only
};

inline constexpr double kTwipsPerPixel = 15.0; // at 96 dpi
// Pixels of the rich-text layout as whole twips.
inline int twips(double pixels) { return int(std::lround(pixels * kTwipsPerPixel)); }

// Adds the picture to the document's resources and returns the format that
// shows it. Never fails: data that does not decode shows as a placeholder.
QTextImageFormat addPicture(QTextDocument* doc, const PictureSource& src);

// Adds an image (pasted or loaded) shown at 96 dpi; kept as PNG. A format
// without a name() for a null image.
QTextImageFormat addImage(QTextDocument* doc, const QImage& image);

// Adds a picture file: bitmaps, JPEG, PNG, GIF, icons, and Windows metafiles
// (.wmf, .emf, shown as placeholders). A format without a name() when the
// file cannot be read or is no picture.
QTextImageFormat addPictureFile(QTextDocument* doc, const QString& path, QString* error = nullptr);

// The display size of a picture in twips.
QSize pictureSizeTwips(const QTextImageFormat& format, const QTextDocument* doc);

// The image a picture format shows (the placeholder for a metafile).
QImage pictureImage(const QTextImageFormat& format, const QTextDocument* doc);

} // namespace richtext
