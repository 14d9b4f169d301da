#pragma once
// Registers NavMeshSurface and NavMeshAgent so scene files can name them. Call once at start-up (again is
// harmless).
namespace bf::navigation {
void RegisterNavigationComponents();
}  // namespace bf::navigation
