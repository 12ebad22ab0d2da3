// The program's own data folder, "Lumora/" under the user's data home.
#pragma once

#include <QString>

namespace lumora {

class AppSupport {
public:
    // "<XDG data home>/Lumora/", created when missing. Ends with "/".
    static QString folder();
    // A path under it ("Editorial" → "<data home>/Lumora/Editorial").
    static QString path(const QString& relativePath);
};

}  // namespace lumora
