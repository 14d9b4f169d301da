/*
 * Registers both navigation components under their class names, makes the agent's ResetPath
 * available by name, and assigns the agent class to the "navigation" phase of the frame
 * statistics.
 */
#include "bf/navigation/scene/register.h"

#include "bf/core/class_registry.h"
#include "bf/core/frame_stats.h"
#include "bf/navigation/scene/nav_mesh_agent.h"
#include "bf/navigation/scene/nav_mesh_surface.h"

namespace bf::navigation {

void RegisterNavigationComponents() {
  auto& registry = ClassRegistry::Get();
  registry.Register<NavMeshSurface>("NavMeshSurface");
  registry.Register<NavMeshAgent>("NavMeshAgent").Method("ResetPath", &NavMeshAgent::ResetPath);
  FrameStats::SetPhaseOfClass(typeid(NavMeshAgent), "navigation");
}

}  // namespace bf::navigation
