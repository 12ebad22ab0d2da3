// The user-defaults store: application-wide settings under string keys. Values are
// QVariants of the kinds the settings use (bool, integers, doubles, strings, byte arrays,
// lists and maps); a reader checks the kind it expects and falls back otherwise.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>

namespace lumora {

class Defaults {
public:
    virtual ~Defaults() = default;
    virtual std::optional<QVariant> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
    virtual QStringList keys() const = 0;

    bool contains(const QString& key) const { return value(key).has_value(); }
    // Typed reads: no result when the key is missing or holds another kind of value.
    std::optional<bool> boolean(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    std::optional<QString> string(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
};

// The standard store of the user, kept by QSettings under "Lumora".
class SettingsDefaults final : public Defaults {
public:
    SettingsDefaults();
    // A store in its own file (tests, tools).
    explicit SettingsDefaults(const QString& filePath);
    ~SettingsDefaults() override;

    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    QStringList keys() const override;

private:
    struct Store;
    std::unique_ptr<Store> store_;
};

// A store in memory, for tests and for sessions that must not touch the user's settings.
class MemoryDefaults final : public Defaults {
public:
    std::optional<QVariant> value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    QStringList keys() const override;

private:
    std::map<QString, QVariant> values_;
};

}  // namespace lumora
