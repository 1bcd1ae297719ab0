/*
 * Owns the one active games service in a function-local static; activating another, or null,
 * destroys the previous one and leaves pointers to it dangling.
 */
#include "platform/games/GamesService.h"

namespace platform {

namespace {

std::unique_ptr<GamesService>& Slot() {
    static std::unique_ptr<GamesService> service;
    return service;
}

}  // namespace

GamesService* GamesService::Active() { return Slot().get(); }

GamesService* GamesService::Activate(std::unique_ptr<GamesService> service) {
    Slot() = std::move(service);
    return Slot().get();
}

}  // namespace platform
