#pragma once
// Registers the UI component classes and the methods bindings call by name. Call once at start-up
// (again is harmless).
namespace bf::ui {
void RegisterUiComponents();
}  // namespace bf::ui
