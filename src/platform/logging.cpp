#include "platform/logging.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace lumora {

const QLoggingCategory& logCategory(const char* typeName) {
    // QLoggingCategory keeps a pointer to its name, so names and categories live together for
    // the life of the program.
    struct Entry {
        std::string name;
        std::unique_ptr<QLoggingCategory> category;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry> categories;
    std::lock_guard lock(mutex);
    auto [it, inserted] = categories.try_emplace(typeName);
    if (inserted) {
        it->second.name = std::string(kBundleIdentifier) + "." + typeName;
        it->second.category = std::make_unique<QLoggingCategory>(it->second.name.c_str());
    }
    return *it->second.category;
}

}  // namespace lumora
