#pragma once
// The main window's colours and background picture.
#include <QString>

class QLabel;
class QWidget;

namespace shell {

// The editor's swatch colour of a key ("BackColor" lblBackColor, "BandColor"
// lblBandColor, "OtherColor" lblOther), read through the registry with the
// swatch's current colour as the default. Refers to the editor, which loads
// it hidden when it is not loaded.
qint32 LookupColor(const QString& key);

// Paints the main window with the user's colours while DeptSetup.ColorScheme
// is on: "BackColor" the window's background and Frame1, pctMaintenance,
// pctRequest; "BandColor" the shapes shpMid, Shape6, shapeRight, Shape1,
// Shape5, Shape3, Shape2, Shape7, Shape4, the frame Frame2, the panels
// pctOtherOptions, pctBuildFile and the labels lblUser, lblCaption, lblDate,
// lblServer, lblOthers; "OtherColor" the text of lblverse, lblSay, lblUser,
// lblCaption, lblDate, lblServer, lblOthers and every Label1_<n>. A control
// the window does not have is skipped. Nothing happens when the switch is off.
void ApplyColorScheme(QWidget* mainWindow);

// The background picture's cache file: "MainMenu" + site code + ".jpg" in
// the program's data folder.
QString BackgroundPictureFile();

// Shows the background picture in imgPhoto. The cache file is used while
// its bytes are the stored picture's (the stamp and length stored with it);
// otherwise the picture is read from the database (Vizivedur_SaveBGImage
// '1', column BGImage), checked and decoded (platform::DecodePicture), and
// written to the cache file. imgPhoto takes the picture's size and is made
// visible. No stored picture (no row, or a null picture): nothing is shown
// and the cache file is removed. Throws db::Error when the database fails
// and std::runtime_error when the picture cannot be shown (imgPhoto then
// stays empty and hidden, and a picture that cannot be decoded leaves no
// cache file) or the cache file cannot be written.
void GetPhoto(QLabel* imgPhoto);

} // namespace shell
