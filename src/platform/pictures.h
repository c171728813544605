#pragma once
// Pictures read from bytes that came from outside (a stored background
// picture, a file the user chose): checked before they are decoded.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// The largest picture decoded: this many pixels a side, and this many in all.
constexpr int kMaxPictureSide = 10000;
constexpr qint64 kMaxPicturePixels = 40'000'000;

// The picture held by `bytes`. Its header's size is read first, and a picture
// whose size cannot be read or is above the limits is refused before anything
// is decoded. Throws std::runtime_error whose text says why the bytes are no
// picture that can be shown ("not a picture", the size it claims, the
// decoder's reason).
QImage DecodePicture(const QByteArray& bytes);

} // namespace platform
