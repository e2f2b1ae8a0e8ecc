// Decoding the attribute engine's rows from their JSON; the registry of the data tier keeps them.
#pragma once

#include "client/records/AttrTables.h"
#include "host/core/JsonFwd.h"

namespace client {

// Each decoder reads what the engine needs and never throws; a malformed field reads as empty.
HeroAttrRow DecodeHeroAttrRow(const host::Json& row);
HeroSkillAttrRow DecodeHeroSkillAttrRow(const host::Json& row);
GiftRow DecodeGiftRow(const host::Json& row);
StateUpRow DecodeStateUpRow(const host::Json& row);
ResonanceRow DecodeResonanceRow(const host::Json& row);
MaskAttrRow DecodeMaskAttrRow(const host::Json& row);
LineUpRow DecodeLineUpRow(const host::Json& row);
WingsRow DecodeWingsRow(const host::Json& row);
WingcastRow DecodeWingcastRow(const host::Json& row);
WingsattRow DecodeWingsattRow(const host::Json& row);
WinggrowRow DecodeWinggrowRow(const host::Json& row);
GemattRow DecodeGemattRow(const host::Json& row);
ChainRow DecodeChainRow(const host::Json& row);
WinginsRow DecodeWinginsRow(const host::Json& row);
GemupRow DecodeGemupRow(const host::Json& row);
WinddesRow DecodeWinddesRow(const host::Json& row);

}  // namespace client
