#pragma once

namespace tf {

// Registers the components of the advertising and platform services by name for content files.
void RegisterServicesComponents();

}  // namespace tf
