// The attribute engine: a hero's attribute set from its own growth, its gear and the line-up, and its
// final whole-number attributes and battle power.
#pragma once

#include "client/records/AttrTables.h"

namespace host {
class LogSink;
}

namespace client {

class HeroBean;
class HerosBean;

// What the engine reads besides the records: the configuration rows and where error lines go.
struct AttrContext {
  const AttrTables& tables;
  host::LogSink& log;
};

// Gathers a fresh attribute set for the hero and stores it as its `attribute`. With the line-up record
// (a hero in a battle position) the gear and line-up sources apply too; without it (bag, assists) only
// the hero's own. A stop writes its line and leaves the hero as it was: the answer is then false. With
// `compute` a stored set goes straight on to `ComputeAttr`.
bool RebuildSelf(HeroBean& hero, const HerosBean* lineup, bool compute, const AttrContext& ctx);

// Adds the line-up-wide bonuses (with the record), scales the rates and stores the finals and `power`.
// Runs once per fresh set: a second run would add and scale again.
void ComputeAttr(HeroBean& hero, const HerosBean* lineup, const AttrContext& ctx);

}  // namespace client
