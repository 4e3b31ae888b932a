#include "configobject.h"

#include "addonpaths.h"
#include "iconbundle.h"

using namespace rezurodizuvezuzozar;

rezUrodizUvezUzozar::rezUrodizUvezUzozar() = default;

rezUrodizUvezUzozar::~rezUrodizUvezUzozar()
{
    fileInfoMap.clear();
    // Whether or not a bundle was registered: unregistering an unknown one does nothing. Out
    // of memory for the path leaves the bundle registered, as an unload would.
    try {
        IconBundle::unregisterOne(iconBundlePath(resPath));
    } catch (...) {
    }
}

QMap<QString, VynOnlineFileInfoStruct> rezUrodizUvezUzozar::loadConfig()
{
    if (fileInfoMap.isEmpty()) {
        // Out of memory inside Qt's parser must not unwind into the host.
        try {
            readConfigFile();
        } catch (...) {
            fileInfoMap.clear();
        }
    }
    return fileInfoMap;
}
