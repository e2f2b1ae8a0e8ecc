// The idle stage screen's world chat: the strip of the latest lines under "ui/chatbg", the queue of lines
// that came while the screen could not show them, sending with its gates, and the emoji panel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "client/protocols/Pushes.h"
#include "host/core/Coroutine.h"
#include "host/core/Lifetime.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;
class ScenePanel;
class WordsFilter;

// One chat line as the strip shows it. Names and messages are other players' texts: they come out
// escaped, so nothing they type takes effect as a tag.
struct ChatStruct {
  int64_t id = 0, mode = 0, zone = 0, icon = 0, vip = 0;
  std::optional<int64_t> flag;
  std::string name, guild, msg;

  static ChatStruct New(const protocol::ChatLine& line);
  // The name coloured by flag 1 to 5, plain for 6 (and for a flag outside 0 to 6), empty for 0.
  std::string GetName() const;
  std::string GetContent() const;
  // The first banned word of the message, or nothing.
  std::optional<std::string> IsContainDrawback(const WordsFilter& filter) const;
};

class SceneChat {
public:
  static constexpr std::size_t kMaxRows = 30;
  static constexpr int64_t kSendSpacing = 5;  // seconds between two sends
  static constexpr int kEmojiCount = 24;

  // Hears "Network_Disconnect" from the module's load on.
  SceneChat(ScenePanel& scene, Client& c);

  // Awake: binds "ui/chatbg" and keeps the row prefab.
  void Bind(host::Binder& b, host::Prefab row);
  // OnEnable: the input emptied, the emoji panel hidden, the queued lines shown.
  void OnEnable();
  // Start: in store-review mode every row is hidden.
  void Start();
  // OnDestroy: the queue, the last sent text and the layout's references go; the disconnect listener
  // stops until the next build.
  void OnDestroy();

  void FillChatData(const protocol::NotifyMessage& push);
  void TryShowChats();
  void AddChatItem(std::string_view name, std::string_view message);
  void OnSendBtn();
  void OnEmojiBtn();
  void OnEmojiClick(std::string_view emoji);
  void SetEmojisPanel(bool on);
  void OnChatItemNameDown(host::Node& row);
  void OnChatItemNameUp(host::Node& row);
  void OnChatItemEndDrag(host::Node& row);
  void OnNetworkDisconnect();

  std::size_t queued() const { return queue_.size(); }
  std::size_t rows() const;

private:
  void Listen();
  void ScrollToBottomNextFrame();
  host::Coroutine ScrollToBottom();

  ScenePanel& scene_;
  Client& client_;
  host::Lifetime listening_;
  bool listened_ = false;
  host::Lifetime life_;  // the send replies and the scroll end with the helper
  bool scrollPending_ = false;

  // The newest lines not shown yet, at most a strip's worth.
  std::deque<ChatStruct> queue_;
  int64_t lastSendTime_ = 0;
  std::optional<std::string> lastSent_;

  host::NodeRef root_, content_, emojis_;
  host::Ref<host::ScrollView> sv_;
  host::Ref<host::InputField> input_;
  host::Prefab row_;
};

}  // namespace client
