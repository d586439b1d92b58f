#include "deduktion/core/engine.h"

#include <cassert>
#include <utility>

namespace ded {

Engine::Engine(Output& screen, Output& protocol, WarningAnswer ask)
    : askChoice(std::move(ask)), screen_(&screen), protocol_(&protocol) {
  Initialise();
}

void Engine::Initialise() {
  for (int row = 0; row <= MaxConcepts; ++row) {
    for (int column = 0; column <= MaxConcepts; ++column) {
      matrix[row][column] = row == column && row != 0 ? 6 : 0;
      reported[row][column] = 0;
    }
  }
  for (auto& name : conceptName) name.clear();
}

void Engine::AddRelation(int s, int p, RelationCode code) {
  M(s, p) |= code;
  M(p, s) |= Converse(code);
  assert(M(p, s) == Converse(M(s, p)));
}

void Engine::RemoveRelation(int s, int p, RelationCode code) {
  M(s, p) &= static_cast<RelationCode>(~code);
  M(p, s) &= static_cast<RelationCode>(~Converse(code));
}

}  // namespace ded
