// The exit dialog and the comparison panel.
#include "client/view/aux/AuxExitCompare.h"

#include "client/common/functions.h"
#include "client/view/aux/AuxExPanel.h"
#include "host/core/Log.h"
#include "host/services/MySDK.h"

namespace client {

namespace {
// Shows and hides the exit dialog, whose confirm button hands over to the SDK, and fills a panel
// that sets client values beside server values. Bind must run first, since the other methods work
// on the nodes it stores. ShowGoldGem writes the rows and attaches the slide toggle the first time
// it finds its nodes; showing or hiding the panel itself is a separate call.
constexpr host::Vec2 kTempGoSlidIn{0, 130};
constexpr host::Vec2 kTempGoSlidOut{-360, 130};
}  // namespace

void AuxExitCompare::Bind(host::Binder& b) {
  host::Binder exit = b.Under("ExitDialog");
  exitDialog_ = exit.Self();
  TapBack(exit, "Backdrop", [this](host::Node&) { HideExitDialog(); });
  TapBack(exit, "CancelBtn", [this](host::Node&) { HideExitDialog(); });
  exit.Tap("ConfirmBtn", [this](host::Node&) { OnGameQuit(); });

  // The comparison panel's toggle is bound on first use.
  host::Binder temp = b.Under("TempGo");
  tempGo_ = temp.Self();
  tempGoList_ = temp.Require("List");
  tempGoToggle_ = temp.Require("Toggle");
  tempGoToggleText_ = temp.Require<host::Text>("Toggle/Text");
  // A new binding brings new nodes, so the toggle's tap has to be attached again and the slide
  // state starts over as out.
  tempGoBound_ = false;
  tempGoSlidIn_ = false;
}

void AuxExitCompare::ShowExitDialog() {
  ctx_.host.log.Log("exit dialog shown");
  SetShown(exitDialog_, true);
}

// The dialog stays as it is: the SDK ends the game from here.
void AuxExitCompare::OnGameQuit() { ctx_.host.sdk.DoExit(); }

// Position and label both read the state before it flips: from out, the panel moves to x 0 and the
// label becomes "<<".
void AuxExitCompare::OnTempGoToggle() {
  if (host::Node* panel = tempGo_.get())
    panel->anchoredPosition = tempGoSlidIn_ ? kTempGoSlidOut : kTempGoSlidIn;
  SetText(tempGoToggleText_, tempGoSlidIn_ ? ">>" : "<<");
  tempGoSlidIn_ = !tempGoSlidIn_;
}

void AuxExitCompare::ShowGoldGem(const std::vector<GoldGemRow>& rows) {
  host::Node* root = ctx_.overlay.Root();
  host::Node* list = tempGoList_.get();
  host::Node* toggle = tempGoToggle_.get();
  if (!root || !list || !toggle) return;
  // The flag keeps repeated fills from attaching a second tap handler, which would flip the panel
  // twice per tap.
  if (!tempGoBound_) {
    toggle->SetActive(true);
    if (auto* behaviour = root->Get<host::PanelBehaviour>())
      behaviour->BindTap(
          *toggle, [this](host::Node&) { OnTempGoToggle(); }, host::ClickKind::Default, &ctx_.life);
    tempGoBound_ = true;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // This lookup counts from 1, while GetChild below counts from 0.
    const ChildAt entry = GetChildByIndex(ctx_.host.scene, ctx_.host.log, list, static_cast<int64_t>(i) + 1);
    if (!entry.object) return;
    if (auto* text = entry.object->Get<host::Text>())
      text->text = "<color=red>" + rows[i].name + ",C:</color><color=#1ad2ff>" + rows[i].client +
                   "</color>\n<color=red>S:</color><color=#1ad2ff>" + rows[i].server + "</color>";
  }
  // Entries past the last row are hidden, so a shorter list leaves no lines from a longer one.
  for (std::size_t i = rows.size(); i < list->childCount(); ++i)
    if (host::Node* extra = list->GetChild(i)) extra->SetActive(false);
}

}  // namespace client
