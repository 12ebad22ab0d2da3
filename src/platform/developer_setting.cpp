#include "platform/developer_setting.h"

#include "platform/defaults.h"

namespace lumora::DeveloperSetting {

double thumbnailPixels(const Defaults& defaults) {
    return defaults.number(QStringLiteral("thumbnailPixels")).value_or(400.0);
}

}  // namespace lumora::DeveloperSetting
