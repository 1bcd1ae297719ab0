#include "app/Application.h"

#include "core/CoreComponents.h"

namespace tf::app {

void RegisterAllComponents() { RegisterCoreComponents(); }

}  // namespace tf::app
