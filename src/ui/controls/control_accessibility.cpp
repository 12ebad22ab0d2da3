#include "ui/controls/control_accessibility.h"

#include "ui/controls/lamp_key.h"
#include "ui/controls/parameter_knob.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

namespace lumora::ui {

namespace {

const QString kRestoreDefault = QStringLiteral("Restaurar padrão");

class KnobAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit KnobAccessible(ParameterKnob* knob) : QAccessibleWidget(knob, QAccessible::Dial) {}

    ParameterKnob* knob() const { return static_cast<ParameterKnob*>(widget()); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    // One element: the labels inside are not told apart.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return knob()->options().title;
        }
        if (t == QAccessible::Value) {
            return knob()->valueText();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return {increaseAction(), decreaseAction(), kRestoreDefault};
    }
    void doAction(const QString& name) override {
        if (name == increaseAction()) {
            knob()->adjust(true);
        } else if (name == decreaseAction()) {
            knob()->adjust(false);
        } else if (name == kRestoreDefault) {
            knob()->restoreDefault();
        }
    }
    QVariant currentValue() const override { return knob()->value(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return knob()->options().upper; }
    QVariant minimumValue() const override { return knob()->options().lower; }
    QVariant minimumStepSize() const override { return knob()->options().step; }
};

class ToggleAccessible final : public QAccessibleWidget {
  public:
    explicit ToggleAccessible(LampToggle* toggle)
        : QAccessibleWidget(toggle, QAccessible::CheckBox) {}
    LampToggle* toggle() const { return static_cast<LampToggle*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return toggle()->title();
        }
        if (t == QAccessible::Value) {
            return toggle()->stateText();
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = toggle()->isOn();
        return s;
    }
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override {
        if (name == toggleAction() || name == pressAction()) {
            toggle()->click();
        }
    }
};

// The controls carry no meta-object of their own, so they are told apart by their C++ type.
QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* knob = dynamic_cast<ParameterKnob*>(object)) {
        return new KnobAccessible(knob);
    }
    if (auto* toggle = dynamic_cast<LampToggle*>(object)) {
        return new ToggleAccessible(toggle);
    }
    return nullptr;
}

}  // namespace

void installControlAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace lumora::ui
