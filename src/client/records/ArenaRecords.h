// The arena's records as the screen keeps them while it is shown: its state (own place, honour, energy
// and the peers the server chose) and one ladder player with its line-up, the lord first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/protocols/Arena.h"

namespace client {

using ArenaPeerEquip = protocol::ArenaEquipWire;
using ArenaPeerHero = protocol::ArenaHeroWire;

struct ArenaPeer {
  int64_t id = 0;
  int64_t rank = 0;  // the place counted from 0
  int64_t icon = 0;  // the portrait's hero id; 0 none
  std::string name;
  int64_t power = 0;
  int64_t level = 0;
  std::vector<ArenaPeerHero> formation;  // line-up order
  // The line-up with the lord's entry first and every other entry, empty ones included, in line-up
  // order; the line-up view walks it.
  std::vector<ArenaPeerHero> sort;

  static ArenaPeer New(protocol::ArenaPeerWire wire);
  // `formation` with the lord moved to the front: the first entry whose hero id is one of the lords.
  static std::vector<ArenaPeerHero> SortLordFirst(const std::vector<ArenaPeerHero>& formation);
};

struct ArenaInfo {
  int64_t rank = 0;  // the own place counted from 0
  int64_t honor = 0;
  int64_t spirit = 0;
  // In the server's order: the ten best players first, then those the server picked, the own row
  // among them.
  std::vector<ArenaPeer> peers;

  static ArenaInfo New(protocol::ArenaInfoReply reply);
};

std::vector<ArenaPeer> ArenaPeers(std::vector<protocol::ArenaPeerWire> wire);

}  // namespace client
