#include "platform/defaults.h"

#include <QSettings>

namespace lumora {

std::optional<bool> Defaults::boolean(const QString& key) const {
    const auto stored = value(key);
    if (!stored || stored->typeId() != QMetaType::Bool) {
        return std::nullopt;
    }
    return stored->toBool();
}

std::optional<double> Defaults::number(const QString& key) const {
    const auto stored = value(key);
    if (!stored) {
        return std::nullopt;
    }
    switch (stored->typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return stored->toDouble();
        default:
            return std::nullopt;
    }
}

std::optional<QString> Defaults::string(const QString& key) const {
    const auto stored = value(key);
    if (!stored || stored->typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return stored->toString();
}

std::optional<QByteArray> Defaults::data(const QString& key) const {
    const auto stored = value(key);
    if (!stored || stored->typeId() != QMetaType::QByteArray) {
        return std::nullopt;
    }
    return stored->toByteArray();
}

struct SettingsDefaults::Store {
    QSettings settings;
    Store() : settings(QSettings::NativeFormat, QSettings::UserScope, "Lumora", "Lumora") {}
    explicit Store(const QString& path) : settings(path, QSettings::IniFormat) {}
};

SettingsDefaults::SettingsDefaults() : store_(std::make_unique<Store>()) {}
SettingsDefaults::SettingsDefaults(const QString& filePath)
    : store_(std::make_unique<Store>(filePath)) {}
SettingsDefaults::~SettingsDefaults() = default;

std::optional<QVariant> SettingsDefaults::value(const QString& key) const {
    if (!store_->settings.contains(key)) {
        return std::nullopt;
    }
    return store_->settings.value(key);
}

void SettingsDefaults::setValue(const QString& key, const QVariant& value) {
    store_->settings.setValue(key, value);
}

void SettingsDefaults::remove(const QString& key) { store_->settings.remove(key); }

QStringList SettingsDefaults::keys() const { return store_->settings.allKeys(); }

std::optional<QVariant> MemoryDefaults::value(const QString& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MemoryDefaults::setValue(const QString& key, const QVariant& value) { values_[key] = value; }

void MemoryDefaults::remove(const QString& key) { values_.erase(key); }

QStringList MemoryDefaults::keys() const {
    QStringList result;
    for (const auto& [key, value] : values_) {
        result.push_back(key);
    }
    return result;
}

}  // namespace lumora
