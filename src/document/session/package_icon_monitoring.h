// What the session asks of the icon of its open package: follow this location (none stops).
#pragma once

#include <QString>

#include <optional>

namespace lumora {

class PackageIconMonitoring {
  public:
    virtual ~PackageIconMonitoring() = default;
    virtual void attach(const std::optional<QString>& url) = 0;
};

}  // namespace lumora
