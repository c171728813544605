/*
 * Turns bytes into an image through a QImageReader over an in-memory buffer. It reads only the
 * header's size first, and fully decodes only after that size passes the limits. Empty,
 * unrecognised, oversized or undecodable data ends in std::runtime_error.
 */
#include "pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <stdexcept>

namespace platform {

QImage DecodePicture(const QByteArray& bytes) {
    // refuse always throws, so each failed check below ends the call without a return.
    const auto refuse = [](const QString& why) { throw std::runtime_error(why.toStdString()); };
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The buffer has no file name, so the format can come only from the bytes.
    reader.setDecideFormatFromContent(true);
    if (bytes.isEmpty() || !reader.canRead()) refuse(QStringLiteral("the data is not a picture"));
    const QSize size = reader.size();
    // size() comes from the header without decoding the pixels.
    if (!size.isValid() || size.isEmpty()) refuse(QStringLiteral("the picture's size cannot be read"));
    // Both sides may be within the limit while the area is not: 8000 x 6000 is 48 million pixels
    // and is refused.
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
        qint64(size.width()) * size.height() > kMaxPicturePixels)
        refuse(QStringLiteral("the picture claims %1 x %2 pixels, more than the %3 x %3 (%4 million pixels) "
                              "allowed")
                   .arg(size.width())
                   .arg(size.height())
                   .arg(kMaxPictureSide)
                   .arg(kMaxPicturePixels / 1'000'000));
    const QImage image = reader.read();
    if (image.isNull()) refuse(QStringLiteral("the picture cannot be read: ") + reader.errorString());
    return image;
}

} // namespace platform
