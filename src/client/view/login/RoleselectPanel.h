// The role creation screen: the lord's sex and name, checked by the word filter and sent to the server.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/logic/RequestGuard.h"
#include "client/view/Screen.h"
#include "host/core/JsonFwd.h"
#include "host/scene/Widgets.h"

namespace client {

class RoleselectPanel : public Screen {
public:
  explicit RoleselectPanel(Client& c);

  void Create() { CreatePanel(); }
  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  void OnSelectRole(int64_t sex) { SetRoleSex(sex); }
  void SetRoleSex(int64_t sex);
  void OnRandomName();
  void OnEnterGame();

  // The selected sex while the screen is enabled (0 boy, 1 girl).
  std::optional<int64_t> sex;
  // While "RequestChooseSex" is pending; cleared by its reply (one that does not decode too) or a
  // disconnect.
  bool Busy() const { return enter_.Busy(); }

  static constexpr int64_t kBoyIcon = 90010;
  static constexpr int64_t kGirlIcon = 90110;
  static constexpr double kGirlOffset = -700;
  // The toast of a reply to the role creation that cannot be read.
  static constexpr std::string_view kCreateFailed = "創建角色失敗,請重試";

private:
  void Created(int64_t chosenSex, const std::string& name, const host::Json& hb);

  RequestGuard enter_;
  host::NodeRef figures_, boyMark_, girlMark_;
  host::Ref<host::InputField> name_;
  // The role exists: a late second success changes nothing.
  bool created_ = false;
};

}  // namespace client
