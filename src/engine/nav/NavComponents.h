#pragma once

namespace engine {

// Makes NavMeshAgent and NavMeshSurface known to content files under those names.
void RegisterNavComponents();

}  // namespace engine
