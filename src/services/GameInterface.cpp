/*
 * Holds the one shared reward receiver; installing another replaces it.
 */
#include "services/GameInterface.h"

namespace tf {

std::shared_ptr<GameInterface> GameInterface::gameInterface;

void GameInterface::SetInterface(std::shared_ptr<GameInterface> instance) { gameInterface = std::move(instance); }

void GameInterface::AddCoins(int) {}

}  // namespace tf
