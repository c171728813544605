// The checkout the build came from, compiled into this file alone (see
// CMakeLists.txt), so that a new build folder rebuilds one file.
#include "os.h"

namespace platform::os {

QString builtFromFolder() { return QStringLiteral(VIZIVEDUR_BUILT_FROM); }

} // namespace platform::os
