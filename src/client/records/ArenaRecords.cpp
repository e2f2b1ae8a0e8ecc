// Building the arena's records from the wire.
#include "client/records/ArenaRecords.h"

#include <utility>

#include "client/records/ItemIds.h"

namespace client {

// Turns the arena's wire structures into client records. ArenaInfo::New takes over the reply's own
// values and hands its peers to ArenaPeers, which builds one ArenaPeer per row in the same order.
// Each peer keeps its line-up twice, as sent and with the lord in front.
std::vector<ArenaPeerHero> ArenaPeer::SortLordFirst(const std::vector<ArenaPeerHero>& formation) {
  std::vector<ArenaPeerHero> out;
  out.reserve(formation.size());
  // The size serves as "no lord found": nothing is then put in front, and the last loop copies the
  // whole line-up unchanged.
  std::size_t lord = formation.size();
  for (std::size_t i = 0; i < formation.size(); ++i)
    if (formation[i].id && ids::IsLord(*formation[i].id)) {
      lord = i;
      break;
    }
  if (lord < formation.size()) out.push_back(formation[lord]);
  for (std::size_t i = 0; i < formation.size(); ++i)
    if (i != lord) out.push_back(formation[i]);
  return out;
}

ArenaPeer ArenaPeer::New(protocol::ArenaPeerWire wire) {
  ArenaPeer p;
  p.id = wire.id;
  p.rank = wire.rank;
  p.icon = wire.icon;
  p.name = std::move(wire.name);
  p.power = wire.power;
  p.level = wire.level;
  // Must come before the move below, which takes the line-up's contents.
  p.sort = SortLordFirst(wire.formation);
  p.formation = std::move(wire.formation);
  return p;
}

std::vector<ArenaPeer> ArenaPeers(std::vector<protocol::ArenaPeerWire> wire) {
  std::vector<ArenaPeer> out;
  out.reserve(wire.size());
  for (auto& w : wire) out.push_back(ArenaPeer::New(std::move(w)));
  return out;
}

ArenaInfo ArenaInfo::New(protocol::ArenaInfoReply reply) {
  ArenaInfo info;
  info.rank = reply.rank;
  info.honor = reply.honor;
  info.spirit = reply.spirit;
  info.peers = ArenaPeers(std::move(reply.peers));
  return info;
}

}  // namespace client
