// Names of the host's services and scene types for headers that only pass them along, and the kinds
// that host and client share.
#pragma once

#include <memory>

namespace host {

class Host;
struct Services;
class HostEntry;
struct HostOptions;

class Clock;
class VirtualClock;
class LogSink;
class EventHub;
class DispatchEnd;
class Random;
struct FrameTime;
struct Beats;
class TimerService;
class FrameTimer;
class CoroutineService;
class Settings;
class HostConstants;
class HostUtil;
class HostAudio;
class MySDK;
class SceneTree;
class HostResources;
class HostPanels;
class PanelScript;
class HostTween;
class HostNetwork;
class Lifetime;

class Node;
template <class T>
class Ref;
using NodeRef = Ref<Node>;

class PanelBehaviour;
class Binder;
struct PointerData;
class Text;
class Image;
class ScrollView;

// The click kinds a tap binding may carry; headless, the kind is only recorded.
enum class ClickKind : int { Default = 0, Back = 1, Tab = 2 };

// Where a panel draws: every panel of a higher layer draws above (and can block) every panel of a
// lower one; within a layer, the panel shown last draws on top.
enum class StackLayer : int { Screen = 0, Overlay = 1, Tutorial = 2 };

}  // namespace host
