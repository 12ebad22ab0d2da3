// What assistive technologies see of the custom controls: the knob as one adjustable
// element with increment, decrement and "Restaurar padrão"; a lamp toggle as a switch whose
// value is "Ligado" or "Desligado".
#pragma once

namespace lumora::ui {

// Installs the interfaces once per run; the controls call it when they are made.
void installControlAccessibility();

}  // namespace lumora::ui
