// Logging categories: one per type, named "studio.vellmark.lumora.<TypeName>".
#pragma once

#include <QLoggingCategory>

namespace lumora {

inline constexpr const char* kBundleIdentifier = "studio.vellmark.lumora";

// The category of a type, created on first use and kept for the life of the program.
const QLoggingCategory& logCategory(const char* typeName);

}  // namespace lumora

// LUMORA_LOG(Debug|Info|Warning|Critical, "TypeName") << ...;
#define LUMORA_LOG(level, typeName) qC##level(::lumora::logCategory(typeName))
